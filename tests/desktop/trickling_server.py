"""A game server whose replies never end: it sends the headers of a long reply and
then one byte every half second until the test ends. With the argument "all" every
POST is answered so; else only those to a path with "Slow" in it, and the others get
{"status":true} at once. A path with "flood-announced" or "flood" in it is answered
with 3,000 MB of a reply that looks like a list of bookmarks, with or without its
length, as loopback_http's hostile servers do. Prints its port, then serves until
stdin closes."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kit"))
import loopback_http  # noqa: E402

TRICKLE_ALL = len(sys.argv) > 1 and sys.argv[1] == "all"


class Handler(loopback_http.Handler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if "flood" in self.path and loopback_http.hostile(
                self, self.path, head=b'{"status":true,"response":{"bookmark":[',
                piece=b'{"gameId":164,"date":"2026-12-27"},' * 30000):
            return
        if not TRICKLE_ALL and "Slow" not in self.path:
            self.reply(200, b'{"status":true}')
            return
        self.send_response(200)
        self.send_header("Content-Length", "1000000")
        self.end_headers()
        while not loopback_http.STOP.is_set():
            try:
                self.wfile.write(b" ")
                self.wfile.flush()
            except OSError:
                return  # the client gave up
            loopback_http.STOP.wait(0.5)


if __name__ == "__main__":
    loopback_http.serve(Handler, 300)
