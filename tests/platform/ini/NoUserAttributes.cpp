// kit-no-user-attributes <program> [argument ...]
//
// Runs the program as on a file system without extended attributes (some
// shares, tmpfs before Linux 6.6): a seccomp filter answers EOPNOTSUPP to
// every call that reads, sets, lists or removes one, for the program and every
// process it starts.
#include <cerrno>
#include <cstddef>
#include <cstdio>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: kit-no-user-attributes <program> [argument ...]\n", stderr);
        return 2;
    }
    // The calls from setxattr (188) to fremovexattr (199) on x86-64.
    static_assert(__NR_setxattr == 188 && __NR_fremovexattr == 199);
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, __NR_setxattr, 0, 2),
        BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, __NR_fremovexattr, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        std::perror("kit-no-user-attributes: seccomp");
        return 2;
    }
    ::execvp(argv[1], argv + 1);
    std::perror("kit-no-user-attributes: exec");
    return 127;
}
