#!/usr/bin/python3
"""Makes a small sample forms library: a few folders of minimal valid PDFs and xlwt workbooks.

Usage: make-sample-library.py FOLDER
"""
import os
import sys

import xlwt

LIBRARY = {
    "Leases": {"pdf": ["Residential Lease", "Commercial Lease"], "xls": ["Rent Schedule"]},
    "Wills and Estates": {"pdf": ["Simple Will", "Power of Attorney"], "xls": []},
    "Tax": {"pdf": ["Receipt"], "xls": ["Expense Ledger", "Mileage Log"]},
    "bills of sale": {"pdf": ["Vehicle Bill of Sale"], "xls": []},
}


def pdf_bytes(title):
    """A one-page PDF showing the title, with a correct cross-reference table."""
    text = title.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
    stream = f"BT /F1 24 Tf 72 720 Td ({text}) Tj ET".encode("latin-1")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
        b"/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def write_workbook(path, title):
    book = xlwt.Workbook()
    sheet = book.add_sheet("Form")
    sheet.write(0, 0, title)
    for row, label in enumerate(["Date", "Description", "Amount"], start=2):
        sheet.write(row, 0, label)
    book.save(path)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    root = sys.argv[1]
    for folder, documents in LIBRARY.items():
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        for title in documents["pdf"]:
            with open(os.path.join(root, folder, title + ".pdf"), "wb") as f:
                f.write(pdf_bytes(title))
        for title in documents["xls"]:
            write_workbook(os.path.join(root, folder, title + ".xls"), title)


if __name__ == "__main__":
    main()
