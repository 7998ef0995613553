"""A loopback game server for the card-style download tests.

Serves POST /KestrowService/<name> from the folder given as its argument. Beside a
served file, "<name>.status" holds the status code to answer with (default 200),
"<name>.delay" the seconds to wait first, "<name>.hang" makes it never answer, and
"<name>.hostile" ("flood-announced", "flood" or "trickle") answers with 3,000 MB
(the served file's bytes first) as loopback_http's hostile servers do.
A missing file answers 404 with an error page. Prints the port it listens on, then
serves until stdin closes or two minutes pass.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kit"))
import loopback_http  # noqa: E402

FOLDER = sys.argv[1] if len(sys.argv) > 1 else "."


def read(path, default=None):
    try:
        with open(path, "rb") as handle:
            return handle.read()
    except OSError:
        return default


class Handler(loopback_http.Handler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.rfile.read(length)
        prefix = "/KestrowService/"
        name = self.path[len(prefix):] if self.path.startswith(prefix) else ""
        if not name or "/" in name or name.startswith("."):
            self.reply(404, b"<html><body>Not here</body></html>")
            return
        path = os.path.join(FOLDER, name)
        if os.path.exists(path + ".hang"):
            loopback_http.STOP.wait(120)
            return
        hostile = read(path + ".hostile")
        if hostile and loopback_http.hostile(self, hostile.decode(), head=read(path, b"")):
            return
        delay = read(path + ".delay")
        if delay:
            time.sleep(float(delay))
        body = read(path)
        if body is None:
            self.reply(404, b"<html><body>Not here</body></html>")
            return
        status = read(path + ".status")
        self.reply(int(status) if status else 200, body)


if __name__ == "__main__":
    loopback_http.serve(Handler, 120)
