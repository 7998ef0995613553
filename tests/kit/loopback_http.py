"""What the loopback HTTP servers of the tests share: a threaded server on
127.0.0.1 that prints its port, then serves until stdin closes (the test process
went) or the lifetime has passed. The handler class may read STOP to end waits."""
import http.server
import socketserver
import sys
import threading
import time

STOP = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    """A quiet handler with one way to answer."""

    def reply(self, code, body):
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def serve(handler, lifetime_seconds):
    server = Server(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    deadline = time.time() + lifetime_seconds
    watcher = threading.Thread(target=sys.stdin.read, daemon=True)
    watcher.start()
    while watcher.is_alive() and time.time() < deadline:
        watcher.join(0.2)
    STOP.set()
    server.shutdown()
