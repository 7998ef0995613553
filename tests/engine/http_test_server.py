"""A loopback HTTP server for the engine's HTTP client tests.

Prints the port it listens on, then serves until stdin closes or a minute passes.
"/flood-announced", "/flood" and "/trickle" answer as loopback_http's hostile
servers do; "/stall" sends its headers and then nothing.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kit"))
import loopback_http  # noqa: E402


class Handler(loopback_http.Handler):
    def do_GET(self):
        if loopback_http.hostile(self, self.path):
            return
        if self.path == "/stall":
            # The headers, then nothing until the test ends.
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.flush()
            loopback_http.STOP.wait(120)
            return
        if self.path == "/ok":
            self.reply(200, b"hello")
        elif self.path == "/slow":
            time.sleep(1.0)
            self.reply(200, b"slow")
        elif self.path == "/big":
            self.reply(200, bytes(range(256)) * 6000)  # 1,536,000 bytes
        else:
            self.reply(404, b"nope")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.reply(200, b"got:" + self.rfile.read(length))


if __name__ == "__main__":
    loopback_http.serve(Handler, 60)
