"""A loopback stand-in for the game server, for end-to-end runs of the desktop host.

Answers the calls a run of the records screens makes: registration, configuration,
statistics, the three boards, bookmarks and achievements, and serves achievement
icons as small PNG badges. Every other call gets a plain accepted reply.

    sleep 600 | python3 tests/records/fake_game_server.py

prints the port it listens on, then serves until stdin closes or ten minutes pass.
"""
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kit"))
import loopback_http  # noqa: E402


def badge(colour, size=96):
    """A round badge of one colour on a transparent ground, as a PNG."""
    rows = bytearray()
    half = size / 2
    for y in range(size):
        rows.append(0)
        for x in range(size):
            inside = (x - half + 0.5) ** 2 + (y - half + 0.5) ** 2 <= (half - 2) ** 2
            rows.extend(colour + (255,) if inside else (0, 0, 0, 0))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b"")


BOARDS = {
    "get_friends_ldb": [("Ann", "FR", 1900), ("You", "", 1234), ("Cy", "DE", 800)],
    "get_leaderboard": [("Zed", "US", 5200), ("Mo", "IN", 4100), ("Lu", "BR", 3000), ("You", "", 1234), ("Kit", "JP", 900)],
}


def board(call, data):
    players = BOARDS[call]
    if call == "get_leaderboard" and data.get("country"):
        players = [("Jean", data["country"], 2500), ("You", data["country"], 1234)]
    entries = [{"rank": i + 1, "avtar": "Avtar_dj.png", "name": n, "country": c, "score": s}
               for i, (n, c, s) in enumerate(players)]
    own = next((e["rank"] for e in entries if e["name"] == "You"), 0)
    return {"rank": own, "time": "2026-12-26 23:00:00", "leaderboard": entries}


def answer(call, data):
    if call == "register":
        return {"userId": 41, "uniqueId": 4141, "userType": "guest", "userName": "You", "avtar": "Avtar_dj.png"}
    if call == "fetch_game_stats":
        return {"highestScore": 1234, "minTime": 95, "totalWon": 3, "minMoves": 88, "totalPlayed": 7,
                "totalScore": 3100, "totalMoves": 310, "totalTime": 400, "bestScoringGame": 4567,
                "movesBestScoringGame": 90, "timeBestScoringGame": 140}
    if call in BOARDS:
        return board(call, data)
    if call == "get_bookmark_game":
        return {"bookmark": [{"gameId": 3121, "date": "20 Dec 2026", "solved_status": 1, "isDeleted": 0},
                             {"gameId": 77, "date": "24 Dec 2026", "solved_status": 0, "isDeleted": 0}]}
    return {}


class Handler(loopback_http.Handler):
    def do_GET(self):
        name = self.path.rsplit("/", 1)[-1]
        if "/ach_icons/" in self.path and name.endswith(".png"):
            shade = zlib.crc32(name.encode())
            self.reply(200, badge(((shade >> 16) & 0xFF, (shade >> 8) & 0xFF, shade & 0xFF)))
        else:
            self.reply(404, b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        call, data = "", {}
        try:
            inner = json.loads(json.loads(body)["json"])
            call = inner.get("header", {}).get("callName", "")
            data = inner.get("data", {}) if isinstance(inner.get("data"), dict) else {}
        except (ValueError, KeyError, TypeError):
            pass
        sys.stderr.write("fake game server: %s\n" % call)
        self.reply(200, json.dumps({"status": True, "response": answer(call, data)}).encode())


if __name__ == "__main__":
    loopback_http.serve(Handler, 600)
