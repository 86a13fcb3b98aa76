#!/usr/bin/env python3
"""Serves the browser version's folder (build/www) for play.

Sends a file's gzipped copy (the build writes FILE.gz beside each file that
compresses) to browsers that take gzip, as nginx's gzip_static does, and asks
browsers to check each file again on each visit, so a new build shows at once.
Listens on this machine only; with --lan on every network interface, for a
tablet in the same room. Ctrl+C stops it.

    serve_web.py [--lan] [--port PORT] [--check] DIRECTORY

The port is PORT from the environment if --port is not given, else 8000.
--check only tells, by its status, whether the port is free, and says so.
"""
import argparse
import email.utils
import errno
import http.server
import os
import socket
import sys

NAME = os.path.basename(sys.argv[0])


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        # The folder's page, which the browser asks for as the folder itself.
        if os.path.isdir(path) and path.endswith("/"):
            path = os.path.join(path, "index.html")
        packed = path + ".gz"
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (takes_gzip and os.path.isfile(path) and os.path.isfile(packed)):
            return super().send_head()
        modified = int(os.path.getmtime(packed))
        if self.unchanged_since(modified):
            self.send_response(304)
            self.end_headers()
            return None
        file = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(file.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.end_headers()
        return file

    def unchanged_since(self, modified):
        """Whether the browser's copy, of the time it names, is still this file's."""
        since = self.headers.get("If-Modified-Since")
        try:
            return since is not None and email.utils.parsedate_to_datetime(since).timestamp() >= modified
        except (TypeError, ValueError):
            return False

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def send_header(self, keyword, value):
        if keyword == "Content-Length":
            self.sent_length = value
        super().send_header(keyword, value)

    # The log's line for a request comes once it is answered, with the bytes
    # of the body as sent (gzipped or not).
    def log_request(self, code="-", size="-"):
        self.answer_code = code

    def do_GET(self):
        super().do_GET()
        self.log_message('"%s" %s %s', self.requestline, getattr(self, "answer_code", "-"),
                         getattr(self, "sent_length", "-"))


def lan_address():
    """The address other machines in the room reach this one at: the one
    the route out leaves from (a datagram socket connects without sending)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("192.0.2.1", 9))
            return probe.getsockname()[0]
        except OSError:
            return None


def main():
    parser = argparse.ArgumentParser(prog=NAME, description=__doc__.split("\n\n")[0])
    parser.add_argument("directory")
    parser.add_argument("--port", type=int, default=int(os.environ.get("PORT") or 8000))
    parser.add_argument("--lan", action="store_true",
                        help="listen on every network interface, not only this machine")
    parser.add_argument("--check", action="store_true", help="only tell whether the port is free")
    options = parser.parse_args()
    host = "0.0.0.0" if options.lan else "127.0.0.1"

    handler = lambda *args: Handler(*args, directory=options.directory)
    try:
        server = http.server.ThreadingHTTPServer((host, options.port), handler)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            print(f"{NAME}: port {options.port} is in use already (by another server, or this one "
                  f"still running). Stop that, or choose another port: PORT={options.port + 1}",
                  file=sys.stderr)
        else:
            print(f"{NAME}: cannot listen on {host} port {options.port}: {error.strerror}",
                  file=sys.stderr)
        return 1
    if options.check:
        server.server_close()
        return 0

    port = server.server_address[1]
    print(f"Play at http://127.0.0.1:{port}/", flush=True)
    if options.lan:
        address = lan_address()
        where = f"http://{address}:{port}/" if address else f"this machine's address, port {port}"
        print(f"On a tablet or computer in the same network, open {where}\n"
              "(there the game plays online only: offline play and installing need https)",
              flush=True)
    print("Ctrl+C stops the server.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        print("\nStopped.")
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
