"""The pixel rows of a device-independent bitmap, shared by the BMP and icon seed writers."""


def dib_rows(w, h, bits, pixel, top_down=False):
    """Rows of 1, 4, 8, 24 or 32 bits, each padded to 4 bytes; the bottom row first unless top_down.

    pixel(x, y) gives the palette index, or 0xAARRGGBB for 24 and 32 bits (alpha only in 32)."""
    stride = (w * bits + 31) // 32 * 4
    out = b""
    for k in range(h):
        y = k if top_down else h - 1 - k
        row = bytearray(stride)
        for x in range(w):
            p = pixel(x, y)
            if bits >= 24:
                b = bits // 8
                row[x * b:x * b + 3] = bytes((p & 0xFF, p >> 8 & 0xFF, p >> 16 & 0xFF))
                if b == 4:
                    row[x * b + 3] = p >> 24 & 0xFF
            elif bits == 8:
                row[x] = p & 0xFF
            elif bits == 4:
                row[x // 2] |= (p & 0xF) << (0 if x % 2 else 4)
            else:
                row[x // 8] |= (p & 1) << (7 - x % 8)
        out += bytes(row)
    return out
