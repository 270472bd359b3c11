"""Reads 8-bit RGB and RGBA PNG files (screenshots) with the standard library."""

import struct
import zlib


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb  # rgb: bytes, 3 per pixel

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def block_means(self, columns, rows):
        """The mean colour of each cell of a columns x rows grid, row by row."""
        means = []
        for r in range(rows):
            y0, y1 = r * self.height // rows, (r + 1) * self.height // rows
            for c in range(columns):
                x0, x1 = c * self.width // columns, (c + 1) * self.width // columns
                total = [0, 0, 0]
                for y in range(y0, y1, 2):
                    row = self.rgb[(y * self.width + x0) * 3 : (y * self.width + x1) * 3]
                    for k in range(3):
                        total[k] += sum(row[k::6])
                count = max(1, ((y1 - y0 + 1) // 2) * ((x1 - x0 + 1) // 2))
                means.append(tuple(t / count for t in total))
        return means

    def distinct_colours(self, step=7):
        return len({self.pixel(x, y) for y in range(0, self.height, step) for x in range(0, self.width, step)})


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB or RGBA PNG files without interlacing are read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    out = bytearray()
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1 : pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                corner = previous[i - channels] if i >= channels else 0
                line[i] = (line[i] + _paeth(left, up, corner)) & 255
        previous = line
        if channels == 3:
            out += line
        else:
            rgb = bytearray(line)
            del rgb[3::4]
            out += rgb
    return Image(width, height, bytes(out))


def read(path):
    with open(path, "rb") as f:
        return decode(f.read())
