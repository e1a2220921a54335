#!/usr/bin/env python3
"""Writes the benchmark workbooks: SHEETS worksheets of ROWS x COLUMNS numbers, as .xlsx and as
.xls (BIFF8 in a compound file), with nothing but the standard library.

    python3 bench/make_workbooks.py build/bench-100x50x20   # writes .xlsx and .xls beside it
"""

import argparse
import struct
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def value(sheet, row, column):
    return sheet * 1000 + row * 20 + column + 0.25


def column_name(column):
    name = ""
    while column:
        column, rest = divmod(column - 1, 26)
        name = chr(65 + rest) + name
    return name


def write_xlsx(path, sheets, rows, columns):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        overrides = "".join(
            f'<Override PartName="/xl/worksheets/sheet{i}.xml" ContentType="application/'
            f'vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            for i in range(1, sheets + 1))
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.'
                   'openxmlformats.org/package/2006/content-types"><Default Extension="rels" '
                   'ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/><Override '
                   'PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-'
                   'officedocument.spreadsheetml.sheet.main+xml"/>' + overrides + '</Types>')
        z.writestr("_rels/.rels",
                   f'<Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{REL}/'
                   'officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml",
                   f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>' + "".join(
                       f'<sheet name="Sheet{i}" sheetId="{i}" r:id="rId{i}"/>'
                       for i in range(1, sheets + 1)) + '</sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels",
                   f'<Relationships xmlns="{PKG}">' + "".join(
                       f'<Relationship Id="rId{i}" Type="{REL}/worksheet" '
                       f'Target="worksheets/sheet{i}.xml"/>' for i in range(1, sheets + 1)) +
                   '</Relationships>')
        for s in range(1, sheets + 1):
            body = "".join(
                f'<row r="{r}">' + "".join(
                    f'<c r="{column_name(c)}{r}"><v>{value(s, r, c)}</v></c>'
                    for c in range(1, columns + 1)) + '</row>' for r in range(1, rows + 1))
            z.writestr(f"xl/worksheets/sheet{s}.xml",
                       f'<worksheet xmlns="{MAIN}"><dimension ref="A1:{column_name(columns)}'
                       f'{rows}"/><sheetData>{body}</sheetData></worksheet>')


def record(kind, data):
    return struct.pack("<HH", kind, len(data)) + data


def biff8_stream(sheets, rows, columns):
    bof = lambda dt: record(0x0809, struct.pack("<HH", 0x0600, dt) + bytes(12))
    eof = record(0x000A, b"")
    xf = record(0x00E0, bytes(20))
    bodies = []
    for s in range(1, sheets + 1):
        cells = b"".join(record(0x0203, struct.pack("<HHHd", r - 1, c - 1, 0, value(s, r, c)))
                         for r in range(1, rows + 1) for c in range(1, columns + 1))
        bodies.append(bof(0x10) + cells + eof)
    names = [f"Sheet{s}".encode("latin-1") for s in range(1, sheets + 1)]
    bound_size = sum(4 + 4 + 3 + 1 + len(n) for n in names)
    offset = len(bof(5)) + len(xf) + bound_size + len(eof)
    globals_ = bof(5) + xf
    for name, body in zip(names, bodies):
        globals_ += record(0x0085, struct.pack("<IBBB", offset, 0, 0, len(name)) + b"\0" + name)
        offset += len(body)
    return globals_ + eof + b"".join(bodies)


def write_compound_file(path, stream_name, stream):
    sector = 512
    data_sectors = (len(stream) + sector - 1) // sector
    fat_sectors = 1
    while fat_sectors * 128 < fat_sectors + 1 + data_sectors:
        fat_sectors += 1
    if fat_sectors > 109:
        raise SystemExit("the workbook is too large for this simple writer")
    fat = [0xFFFFFFFD] * fat_sectors + [0xFFFFFFFE]
    first = fat_sectors + 1
    fat += [first + i + 1 for i in range(data_sectors - 1)] + [0xFFFFFFFE]
    fat += [0xFFFFFFFF] * (fat_sectors * 128 - len(fat))
    header = bytearray(512)
    header[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 24, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into("<IIIIIIII", header, 44, fat_sectors, fat_sectors, 0, 4096, 0xFFFFFFFE, 0,
                     0xFFFFFFFE, 0)
    difat = list(range(fat_sectors)) + [0xFFFFFFFF] * (109 - fat_sectors)
    struct.pack_into("<109I", header, 76, *difat)

    def entry(name, kind, child, start, size):
        encoded = name.encode("utf-16-le")
        raw = bytearray(128)
        raw[0:len(encoded)] = encoded
        struct.pack_into("<HBB", raw, 64, len(encoded) + 2, kind, 1)
        struct.pack_into("<III", raw, 68, 0xFFFFFFFF, 0xFFFFFFFF, child)
        struct.pack_into("<II", raw, 116, start, size)
        return bytes(raw)

    directory = entry("Root Entry", 5, 1, 0xFFFFFFFE, 0) + entry(stream_name, 2, 0xFFFFFFFF,
                                                                  first, len(stream))
    directory += bytes(512 - len(directory))
    with open(path, "wb") as out:
        out.write(header)
        out.write(struct.pack(f"<{len(fat)}I", *fat))
        out.write(directory)
        out.write(stream + bytes(data_sectors * sector - len(stream)))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("stem", help="path without extension; .xlsx and .xls are added")
    parser.add_argument("--sheets", type=int, default=100)
    parser.add_argument("--rows", type=int, default=50)
    parser.add_argument("--columns", type=int, default=20)
    args = parser.parse_args()
    write_xlsx(args.stem + ".xlsx", args.sheets, args.rows, args.columns)
    write_compound_file(args.stem + ".xls", "Workbook",
                        biff8_stream(args.sheets, args.rows, args.columns))


if __name__ == "__main__":
    main()
