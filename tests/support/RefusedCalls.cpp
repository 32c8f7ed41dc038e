// kit-refused-calls <world> <program> [argument ...]
//
// Runs the program, and every process it starts, where a seccomp filter
// refuses some system calls, so the tests see the fallbacks of the code that
// talks to the kernel. The worlds:
//   old-kernel          a kernel before Linux 5.3: ENOSYS to close_range and
//                       pidfd_open; KIT_OLD_KERNEL=1 tells the program so;
//   no-user-attributes  a file system without extended attributes (some
//                       shares, tmpfs before Linux 6.6): EOPNOTSUPP to every
//                       call that reads, sets, lists or removes one.
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef __NR_close_range
#define __NR_close_range 436
#endif
#ifndef __NR_pidfd_open
#define __NR_pidfd_open 434
#endif

namespace {

struct World {
    const char* name;
    std::vector<unsigned> calls;
    unsigned error;
    const char* flag; // set to 1 in the program's environment, where named
};

const World worlds[] = {
    {"old-kernel", {__NR_close_range, __NR_pidfd_open}, ENOSYS, "KIT_OLD_KERNEL"},
    {"no-user-attributes",
     {__NR_setxattr, __NR_lsetxattr, __NR_fsetxattr, __NR_getxattr, __NR_lgetxattr, __NR_fgetxattr, __NR_listxattr,
      __NR_llistxattr, __NR_flistxattr, __NR_removexattr, __NR_lremovexattr, __NR_fremovexattr},
     EOPNOTSUPP, nullptr},
};

bool refuse(const World& world)
{
    std::vector<sock_filter> filter {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const unsigned call : world.calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (world.error & SECCOMP_RET_DATA)));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program {static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}

int main(int argc, char** argv)
{
    const World* world = nullptr;
    for (const World& candidate : worlds)
        world = argc >= 3 && std::strcmp(argv[1], candidate.name) == 0 ? &candidate : world;
    if (!world) {
        std::fputs("usage: kit-refused-calls old-kernel|no-user-attributes <program> [argument ...]\n", stderr);
        return 2;
    }
    if (!refuse(*world)) {
        std::perror("kit-refused-calls: seccomp");
        return 2;
    }
    if (world->flag)
        ::setenv(world->flag, "1", 1);
    ::execvp(argv[2], argv + 2);
    std::perror("kit-refused-calls: exec");
    return 127;
}
