"""The demo's handbook, C:\\QUILMAR\\Manual.pdf: a small PDF written out here
(two pages of text in Helvetica), so that "? -> Handbuch" has a document to
open. demo-install.py installs its bytes as they are; run alone, this writes
them to the file named as its argument."""

import sys

PAGES = [
    [
        ("title", "Quilmar - Demo-Installation"),
        ("text", ""),
        ("text", "Diese Installation zeigt das Werkstatt-Werkzeug Quilmar auf einem einzigen"),
        ("text", "Rechner. Der Ordner c/ steht für das Laufwerk C: eines Werkstatt-PCs; die"),
        ("text", "Datei machine.ini ordnet C: diesem Ordner zu. scripts/demo-install.sh legt"),
        ("text", "die Installation an und bringt sie beim nächsten Aufruf auf den neuen Stand,"),
        ("text", "ohne Ihre eigenen Änderungen zu überschreiben."),
        ("text", ""),
        ("head", "Was darin liegt"),
        ("text", "C:\\QUILMAR      Quilmar mit quilmar.ini, quilmar.dat und diesem Handbuch"),
        ("text", "C:\\CORVANE      die simulierte Laufzeitumgebung mit ihren Simulationsdateien"),
        ("text", "C:\\SPARLINT     das Flash-Werkzeug mit Batch-Steuerdateien und Job-Datei"),
        ("text", "C:\\YRF, C:\\BRAX, C:\\QXN   weitere Werkzeuge der Suite"),
        ("text", "C:\\DATA         WfxUser.dat und Toolversionen.asc"),
        ("text", ""),
        ("head", "Starten"),
        ("text", "scripts/run-demo.sh baut den Werkzeugkasten, legt die Installation an und"),
        ("text", "startet Quilmar darauf. Die Versionsprüfung findet alle Werkzeuge und"),
        ("text", "schaltet ihre Knöpfe frei."),
    ],
    [
        ("title", "Die Stellvertreter"),
        ("text", ""),
        ("text", "Die Programme der Suite sind in der Demo durch Stellvertreter ersetzt. Jeder"),
        ("text", "zeigt ein Fenster mit dem Titel des Werkzeugs und schreibt seine Argumente"),
        ("text", "in eine Protokolldatei neben sich (yrf.exe.log neben yrf.exe)."),
        ("text", ""),
        ("text", "rigbox32.EXE, ifhsrv32.EXE, voktx32.exe   Werkzeuge der Laufzeitumgebung"),
        ("text", "yrf.exe, Braxload.EXE, BRAX.EXE, QXNEXPER.EXE   Flash, Prüfablauf, Codierung"),
        ("text", "SPARLINT.EXE    spielt Batch-Läufe nach ihren Steuerdateien durch"),
        ("text", "zuvsrv.dll      die Server-Bibliothek des Flash-Werkzeugs"),
        ("text", "VADDAPPL.EXE    trägt die CAN-Kanäle des Treibers ein"),
        ("text", "Pendrel.exe     das Online-Update: notiert das heutige Datum in update.ris"),
        ("text", "notepad.exe     der Editor: gibt jede Datei an den Editor des Desktops"),
        ("text", "net.exe, ipconfig.exe, msinfo32.exe   Stellvertreter von Windows-Programmen"),
        ("text", "libKelvo32.so   die simulierte Laufzeitumgebung; sie antwortet auf Jobs aus"),
        ("text", "                den Dateien in C:\\CORVANE\\SIM"),
        ("text", ""),
        ("text", "Die Versionen der Werkzeuge stehen in C:\\DATA\\Toolversionen.asc; die"),
        ("text", "Stellvertreter tragen dieselben Versionen."),
    ],
]

STYLE = {"title": ("F1", 18, 28), "head": ("F1", 13, 22), "text": ("F2", 10, 15)}


def literal(text):
    """A PDF string in the fonts' Windows-1252 encoding."""
    data = text.encode("cp1252")
    return b"(" + data.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)") + b")"


def content(lines):
    stream = [b"BT", b"56 780 Td"]
    for style, text in lines:
        font, size, leading = STYLE[style]
        stream.append(f"/{font} {size} Tf 0 -{leading} Td".encode("ascii"))
        stream.append(literal(text) + b" Tj")
    stream.append(b"ET")
    return b"\n".join(stream) + b"\n"


def pdf():
    objects = []
    page_numbers = [5 + 2 * index for index in range(len(PAGES))]
    objects.append(b"<< /Type /Catalog /Pages 2 0 R >>")
    kids = " ".join(f"{number} 0 R" for number in page_numbers)
    objects.append(f"<< /Type /Pages /Kids [{kids}] /Count {len(PAGES)} >>".encode("ascii"))
    objects.append(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>")
    objects.append(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    for number, lines in zip(page_numbers, PAGES):
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents {number + 1} 0 R "
                       "/Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> >>".encode("ascii"))
        stream = content(lines)
        objects.append(f"<< /Length {len(stream)} >>\nstream\n".encode("ascii") + stream + b"endstream")

    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += f"{number} 0 obj\n".encode("ascii") + body + b"\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode("ascii")
    for offset in offsets:
        out += f"{offset:010d} 00000 n \n".encode("ascii")
    out += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode("ascii")
    return bytes(out)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(pdf())
