"""A loopback picture server for the profile picture tests.

Prints the port it listens on, then serves until stdin closes or a minute passes.
Every path asked for is remembered; "/asked" lists them, one a line. Given a
folder as its argument, "/file/<name>" answers with that file of the folder.
"/flood-announced.png", "/flood.png" and "/trickle.png" start as a PNG and then
answer as loopback_http's hostile servers do.
"""
import os
import struct
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kit"))
import loopback_http  # noqa: E402


def png(width, height, pixel):
    """A real PNG of straight RGBA pixels; pixel(x, y) gives (r, g, b, a)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b"")


RED = png(64, 64, lambda x, y: (255, 0, 0, 255))
BLUE = png(64, 64, lambda x, y: (0, 0, 255, 255))


def stripes(x, y):
    # 200 x 50: red outer bands, green and blue in the middle 50 columns.
    if 75 <= x < 100:
        return (0, 255, 0, 255)
    if 100 <= x < 125:
        return (0, 0, 255, 255)
    return (255, 0, 0, 255)


WIDE = png(200, 50, stripes)
TALL_SIDE = png(5000, 8, lambda x, y: (0, 255, 0, 255))

FOLDER = sys.argv[1] if len(sys.argv) > 1 else ""
asked = []
asked_lock = threading.Lock()


class Handler(loopback_http.Handler):
    def reply(self, code, body, length=None):
        self.send_response(code)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path == "/asked":
            with asked_lock:
                listing = "".join(p + "\n" for p in asked).encode()
            self.reply(200, listing)
            return
        with asked_lock:
            asked.append(self.path)
        if loopback_http.hostile(self, self.path, head=RED[:33]):
            return
        if self.path == "/red.png":
            self.reply(200, RED)
        elif self.path == "/blue.png":
            self.reply(200, BLUE)
        elif self.path == "/wide.png":
            self.reply(200, WIDE)
        elif self.path == "/slow-red.png":
            time.sleep(0.8)
            self.reply(200, RED)
        elif self.path == "/half.png":
            self.reply(200, RED[: len(RED) // 2])
        elif self.path == "/cut-off.png":
            # Promises the whole picture, sends half and hangs up.
            self.reply(200, RED[: len(RED) // 2], length=len(RED))
            self.close_connection = True
        elif self.path == "/oversized.png":
            self.reply(200, RED + bytes(5 * 1024 * 1024))
        elif self.path == "/too-wide.png":
            self.reply(200, TALL_SIDE)
        elif self.path.startswith("/file/") and FOLDER and "/" not in self.path[len("/file/"):]:
            try:
                with open(os.path.join(FOLDER, self.path[len("/file/"):]), "rb") as handle:
                    self.reply(200, handle.read())
            except OSError:
                self.reply(404, b"nope")
        else:
            self.reply(404, b"nope")


if __name__ == "__main__":
    loopback_http.serve(Handler, 60)
