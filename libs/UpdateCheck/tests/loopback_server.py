#!/usr/bin/env python3
"""A small update server for the tests, on 127.0.0.1 only.

Serves the folder given as the first argument, prints the port it was given
by the system on its first line, and ends when its standard input closes.
Besides the files it answers three special paths:
  /_slow/<n>   n bytes, announced in full, sent in 1 KB pieces every 50 ms
  /_short/<n>  announces n bytes, sends a tenth of them and closes
  /_big/<n>    n bytes, announced, sent as fast as they are taken
  /_unsized/<n>  n bytes without a length, ended by closing
  /_moved/<path>  302 to /<path>, with a body of its own
and every missing file with 404.
"""
import http.server
import os
import sys
import threading
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        pass

    def _special(self):
        parts = self.path.split("/")
        if len(parts) == 3 and parts[1] in ("_slow", "_short", "_big", "_unsized") and parts[2].isdigit():
            return parts[1], int(parts[2])
        return None

    def _send_fast(self, n):
        piece = b"b" * 65536
        sent = 0
        while sent < n:
            self.wfile.write(piece[: min(len(piece), n - sent)])
            sent += min(len(piece), n - sent)

    def do_GET(self):
        if self.path.startswith("/_moved/"):
            body = b"moved: not the file\n"
            self.send_response(302)
            self.send_header("Location", self.path[len("/_moved"):])
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        special = self._special()
        if not special:
            return super().do_GET()
        kind, n = special
        if kind in ("_big", "_unsized"):
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            if kind == "_big":
                self.send_header("Content-Length", str(n))
            self.end_headers()
            try:
                self._send_fast(n)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(n))
        self.end_headers()
        try:
            if kind == "_short":
                self.wfile.write(b"x" * (n // 10))
                self.wfile.flush()
                self.close_connection = True
                return
            sent = 0
            while sent < n:
                piece = min(1024, n - sent)
                self.wfile.write(b"s" * piece)
                self.wfile.flush()
                sent += piece
                time.sleep(0.05)
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    root = sys.argv[1]
    handler = lambda *a, **k: Handler(*a, directory=root, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
