"""A loopback HTTP server for the engine's HTTP client tests.

Prints the port it listens on, then serves until stdin closes or a minute passes.
"""
import http.server
import socketserver
import sys
import threading
import time


class Handler(http.server.BaseHTTPRequestHandler):
    def reply(self, code, body):
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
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

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    deadline = time.time() + 60
    # Ends with the test: its stdin closes when the test process goes.
    watcher = threading.Thread(target=sys.stdin.read, daemon=True)
    watcher.start()
    while watcher.is_alive() and time.time() < deadline:
        watcher.join(0.2)
    server.shutdown()


if __name__ == "__main__":
    main()
