"""What the loopback HTTP servers of the tests share: a threaded server on
127.0.0.1 that prints its port, then serves until stdin closes (the test process
went) or the lifetime has passed. The handler class may read STOP to end waits.
flood() and trickle() answer as a hostile server would: 3,000 MB as fast as the
client takes them, or a byte at a time for ever."""
import http.server
import socketserver
import sys
import threading
import time

STOP = threading.Event()

# What a flood would send in all, were it read to the end.
FLOOD_BYTES = 3000 * 1024 * 1024


def flood(handler, announce, head=b"", piece=b"\0" * (1 << 20)):
    """Answers with FLOOD_BYTES: head, then piece after piece, as fast as the client
    reads. With announce the length is in the headers; without it the body ends only
    when the connection closes. Ends when the client hangs up."""
    handler.send_response(200)
    if announce:
        handler.send_header("Content-Length", str(FLOOD_BYTES))
    handler.send_header("Connection", "close")
    handler.end_headers()
    handler.close_connection = True
    sent = 0
    try:
        if head:
            handler.wfile.write(head)
            sent += len(head)
        while sent < FLOOD_BYTES and not STOP.is_set():
            handler.wfile.write(piece)
            sent += len(piece)
        handler.wfile.flush()
    except OSError:
        pass  # the client gave up, as it should


def trickle(handler, head=b"", every_seconds=0.05):
    """Sends head, then one byte every so often until the client hangs up or the server
    ends, its length not announced (a length over the client's limit would be refused
    at once): no read ever waits long, only the whole transfer does."""
    handler.send_response(200)
    handler.send_header("Connection", "close")
    handler.end_headers()
    handler.close_connection = True
    try:
        handler.wfile.write(head)
        handler.wfile.flush()
        while not STOP.is_set():
            handler.wfile.write(b" ")
            handler.wfile.flush()
            STOP.wait(every_seconds)
    except OSError:
        pass


def hostile(handler, path, head=b"", piece=b"\0" * (1 << 20)):
    """Answers as flood() or trickle() when the path names one ("flood-announced",
    "flood", "trickle"); False for any other path."""
    if "flood-announced" in path:
        flood(handler, True, head, piece)
    elif "flood" in path:
        flood(handler, False, head, piece)
    elif "trickle" in path:
        trickle(handler, head)
    else:
        return False
    return True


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
