"""Lays out the demo installation (see demo/README.md) in a target folder, with
the programs and libraries taken from a build's bin folder; called by
demo-install.sh.

Running it again brings the installation up to date: a file the kit supplied
is refreshed when the user has not changed it since (the record .kit-installed
holds the SHA-256 of each as it was installed), a file the user changed stays
as it is, machine.ini gets the keys it lacks, and programs and libraries from
the build are refreshed where they differ. Every file is replaced by a rename,
so a running program or a hard link to the old file keeps the old bytes.
"""

import hashlib
import importlib.util
import os
import shutil
import sys
from pathlib import Path

DEMO = Path(__file__).resolve().parent.parent / "demo"
RECORD = ".kit-installed"


def usage():
    sys.stderr.write(f"usage: {sys.argv[0]} <target folder> <build bin folder>\n")
    sys.exit(2)


def checksum(data):
    return hashlib.sha256(data).hexdigest()


def read(path):
    try:
        return path.read_bytes()
    except FileNotFoundError:
        return None


def replace(path, data, mode=0o644):
    """Writes the file beside its place, then renames it into place."""
    path.parent.mkdir(parents=True, exist_ok=True)
    fresh = path.with_name(path.name + ".new")
    with open(fresh, "wb") as out:
        out.write(data)
    os.chmod(fresh, mode)
    os.replace(fresh, path)


def windows_text(data):
    """A text file of the tree as the kit keeps it: Windows-1252, CR LF."""
    text = data.decode("utf-8").encode("cp1252")
    converted = text.replace(b"\n", b"\r\n")
    if text and not text.endswith(b"\n"):
        converted += b"\r"
    return converted


class Installation:
    def __init__(self, target):
        self.target = target
        self.installed = {}
        record = read(target / RECORD)
        for line in (record or b"").decode("utf-8").splitlines():
            digest, _, path = line.partition("\t")
            if path:
                self.installed[path] = digest

    def supply(self, path, data):
        """A file the kit supplies: placed where the target has none, or where
        the user has not changed the one installed earlier."""
        name = path.relative_to(self.target).as_posix()
        current = read(path)
        if current is not None and current != data and checksum(current) != self.installed.get(name):
            return
        if current != data:
            replace(path, data)
        self.installed[name] = checksum(data)

    def program(self, path, source):
        """A program or library from the build, replaced when it differs: in
        size or time of change, which the copy takes over from the build, as
        the build writes a program anew when it changes."""
        built = source.stat()
        try:
            placed = path.stat()
            if (placed.st_size, placed.st_mtime_ns) == (built.st_size, built.st_mtime_ns):
                return
        except FileNotFoundError:
            pass
        path.parent.mkdir(parents=True, exist_ok=True)
        fresh = path.with_name(path.name + ".new")
        shutil.copyfile(source, fresh)
        os.chmod(fresh, 0o755)
        os.utime(fresh, ns=(built.st_atime_ns, built.st_mtime_ns))
        os.replace(fresh, path)

    def save_record(self):
        lines = "".join(f"{digest}\t{path}\n" for path, digest in sorted(self.installed.items()))
        replace(self.target / RECORD, lines.encode("utf-8"))


def files_below(folder, dot_files):
    for path in sorted(folder.rglob("*")):
        if path.is_file() and (dot_files or not path.name.startswith(".")):
            yield path


def built_programs(bin_folder):
    """The list the build writes: place in the demo, file in the bin folder,
    and whether the build always has it."""
    listing = bin_folder / "demo-programs.txt"
    if not listing.is_file():
        sys.exit(f"missing {listing}: build the kit first")
    for line in listing.read_text(encoding="utf-8").splitlines():
        place, built, when = line.split("\t")
        yield place, bin_folder / built, when != "if-built"


def manual():
    spec = importlib.util.spec_from_file_location("manual", DEMO / "manual" / "manual.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.pdf()


def machine_ini(target, drive, text_editor):
    """The machine configuration's lines: drive C: is the tree, the system
    folder, the test keys and the serial ports."""
    sections = [
        ("Drives", [("C", str(drive))]),
        ("System", [("SystemFolder", "C:\\WINDOWS\\system32"), ("Ipconfig", "C:\\WINDOWS\\system32\\ipconfig.exe")]
         + ([("TextEditor", text_editor)] if text_editor else [])),
        ("Quilmar", [
            ("TestKey_T_SMA", "TAF896228A8BC577F22DD1EB0F84A743C9125E48150E4BD29EEB0B585FB1756F2AA1CA39829EE93096F301B69"
                              "31DDE05B067C6AC2B1522974EF37B80F59E6D964A173F27DA9143C2B6505E1E17863EBA6C650B76ACFA2721"
                              "41F2E349FACA2FBBF9F6777B3995CF8D8053E11E7833479D88151E327A430708FA0D20B93354509F1B3F4AE"
                              "A86A86DE42DDCCADD52"),
            ("TestKey_T_SMB", "TB34D649FCA58A232F5D00058F09F3FDCCAA7080E0"),
            ("TestKey_T_SMC", "TCD5C17D18644F60FEF62C56F8"),
        ]),
        ("Ports", [("COM1", str(target / "dev" / "COM1")), ("COM2", str(target / "dev" / "COM2"))]
         + [(f"COM{port}", "none") for port in range(3, 17)]),
    ]
    return sections


def new_machine_ini(sections):
    lines = ["; Machine configuration of the demo installation: drive C: is the tree below."]
    for section, keys in sections:
        lines.append(f"[{section}]")
        lines += [f"{key}={value}" for key, value in keys]
    return "\n".join(lines) + "\n"


def completed_machine_ini(text, sections):
    """The file with the keys it lacks added at the end of their section (a
    missing section at the end of the file); every line it has stays, the
    user's values included. Names compare without regard to case; added lines
    end as the file's first line does."""
    lines = text.splitlines(keepends=True)
    end_of_line = "\r\n" if lines and lines[0].endswith("\r\n") else "\n"
    if lines and not lines[-1].endswith("\n"):
        lines[-1] += end_of_line
    for section, keys in sections:
        start = None
        end = len(lines)
        present = set()
        for index, line in enumerate(lines):
            stripped = line.strip()
            if stripped.startswith("[") and "]" in stripped:
                if start is not None:
                    end = index
                    break
                if stripped[1:stripped.index("]")].strip().lower() == section.lower():
                    start = index
            elif start is not None and "=" in stripped and not stripped.startswith(";"):
                present.add(stripped.split("=", 1)[0].strip().lower())
        missing = [f"{key}={value}{end_of_line}" for key, value in keys if key.lower() not in present]
        if start is None:
            lines += [f"[{section}]{end_of_line}"] + missing
            continue
        # After the section's last line that is not blank.
        while end > start + 1 and not lines[end - 1].strip():
            end -= 1
        lines[end:end] = missing
    return "".join(lines)


def main():
    if len(sys.argv) != 3:
        usage()
    target_argument, bin_argument = sys.argv[1:]
    Path(target_argument).mkdir(parents=True, exist_ok=True)
    # Absolute as given, as the shell's pwd has it.
    target = Path(os.path.abspath(target_argument))
    bin_folder = Path(os.path.abspath(bin_argument))
    drive = target / "c"

    programs = list(built_programs(bin_folder))
    for place, built, always in programs:
        if always and not built.is_file():
            sys.exit(f"missing {built}: build the kit first")

    demo = Installation(target)
    for source in files_below(DEMO / "tree", dot_files=True):
        demo.supply(drive / source.relative_to(DEMO / "tree"), windows_text(source.read_bytes()))
    # The simulation files with the folders of the simulated vehicles (not the
    # repository's own dot files), kept in the kit's own bytes already.
    sim = DEMO / "runtime" / "SIM"
    for source in files_below(sim, dot_files=False):
        demo.supply(drive / "CORVANE" / "SIM" / source.relative_to(sim), source.read_bytes())
    # Munvale shares Quilmar's program folder.
    for source in files_below(DEMO / "munvale", dot_files=True):
        demo.supply(drive / "QUILMAR" / source.name, source.read_bytes())
    demo.supply(drive / "QUILMAR" / "Manual.pdf", manual())
    for folder in ("CORVANE/ECU", "CORVANE/TRACE", "SPARLINT/Batch", "SPARLINT/sgdat"):
        (drive / folder).mkdir(parents=True, exist_ok=True)
    (target / "dev").mkdir(exist_ok=True)

    for place, built, always in programs:
        if built.is_file():
            demo.program(target / place, built)

    # The machine registry (HKEY_LOCAL_MACHINE) beside machine.ini, and
    # Quilmar's per-user settings of the demo (run-demo.sh points
    # XDG_CONFIG_HOME there).
    demo.supply(target / "registry.reg", windows_text((DEMO / "registry.reg").read_bytes()))
    demo.supply(target / "config" / "corvane-kit" / "Quilmar.ini", (DEMO / "settings" / "Quilmar.ini").read_bytes())

    # The desktop's editor that the notepad stand-in hands files to: xdg-open
    # unless KIT_DEMO_TEXT_EDITOR names another; set empty, it names none and
    # the stand-in only records (the tests do this). Only a new file gets it:
    # one without it may be meant to name none.
    sections = machine_ini(target, drive, os.environ.get("KIT_DEMO_TEXT_EDITOR", "xdg-open"))
    config = target / "machine.ini"
    current = read(config)
    if current is None:
        replace(config, new_machine_ini(sections).encode("utf-8"))
    else:
        keys = [(name, [(key, value) for key, value in entries if key != "TextEditor"]) for name, entries in sections]
        completed = completed_machine_ini(current.decode("utf-8", "surrogateescape"), keys).encode("utf-8", "surrogateescape")
        if completed != current:
            replace(config, completed)

    demo.save_record()
    print(f"Demo installation in {target}")


if __name__ == "__main__":
    main()
