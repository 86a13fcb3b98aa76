"""The server of the browser version's folder (scripts/serve_web.py), as
play_web.sh and the README use it: a taken port told in one line with a
failing status and no traceback (by play_web.sh too, before it builds
anything), gzipped copies sent only to browsers that take them, a browser's
copy checked, --lan told with the address to open, and Ctrl+C stopping it
cleanly."""

import gzip
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.request

ROOT = os.environ["AK_SOURCE_DIR"]
SERVE = os.path.join(ROOT, "scripts", "serve_web.py")
PLAY_WEB = os.path.join(ROOT, "scripts", "play_web.sh")


def taken_port(port=0):
    """A socket that listens on 127.0.0.1 (port 0: a free one), or None if another holds it."""
    holder = socket.socket()
    try:
        holder.bind(("127.0.0.1", port))
    except OSError:
        holder.close()
        return None
    holder.listen()
    return holder


def listening_addresses(port):
    """The IPv4 addresses a socket listens on at this port, from the kernel's table."""
    addresses = []
    with open("/proc/net/tcp") as table:
        for row in table.readlines()[1:]:
            local, state = row.split()[1], row.split()[3]
            address, local_port = local.split(":")
            if state == "0A" and int(local_port, 16) == port:
                addresses.append(socket.inet_ntoa(bytes.fromhex(address)[::-1]))
    return addresses


class Site:
    """serve_web.py on a free port over a folder with a program and a page, each with its
    gzipped copy."""

    def __init__(self, *options):
        self.folder = tempfile.TemporaryDirectory()
        self.text = b"the program " * 100
        with open(os.path.join(self.folder.name, "program.js"), "wb") as file:
            file.write(self.text)
        with open(os.path.join(self.folder.name, "program.js.gz"), "wb") as file:
            file.write(gzip.compress(self.text, mtime=0))
        self.page = b"<!DOCTYPE html><title>the page</title>" * 20
        with open(os.path.join(self.folder.name, "index.html"), "wb") as file:
            file.write(self.page)
        with open(os.path.join(self.folder.name, "index.html.gz"), "wb") as file:
            file.write(gzip.compress(self.page, mtime=0))
        self.server = subprocess.Popen(
            [sys.executable, SERVE, "--port", "0", *options, self.folder.name],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.lines = []
        while not self.lines or not self.lines[-1].startswith("Ctrl+C"):
            self.lines.append(self.server.stdout.readline().strip())
            if self.server.poll() is not None:
                raise AssertionError(f"the server ended: {self.server.stderr.read()}")
        self.port = int(re.search(r"127\.0\.0\.1:(\d+)", self.lines[0]).group(1))

    def get(self, path, **headers):
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/{path}", headers=headers)
        try:
            with urllib.request.urlopen(request, timeout=10) as response:
                return response.status, response.headers, response.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, b""

    def stop(self):
        """Ctrl+C: what it printed after the start, on both streams, and its status."""
        self.server.send_signal(signal.SIGINT)
        out, err = self.server.communicate(timeout=10)
        self.folder.cleanup()
        return out + err, self.server.returncode


class PortTaken(unittest.TestCase):
    def test_each_command_says_so_without_a_traceback(self):
        holder = taken_port()
        port = holder.getsockname()[1]
        commands = {
            "serve_web.py": [sys.executable, SERVE, "--port", str(port), ROOT],
            "serve_web.py --lan": [sys.executable, SERVE, "--lan", "--port", str(port), ROOT],
            "play_web.sh": ["bash", PLAY_WEB],
        }
        try:
            for name, command in commands.items():
                with self.subTest(name):
                    result = subprocess.run(command, capture_output=True, text=True, timeout=60,
                                            env={**os.environ, "PORT": str(port)})
                    said = result.stdout + result.stderr
                    self.assertEqual(result.returncode, 1, said)
                    self.assertIn(f"port {port} is in use already", said)
                    self.assertIn(f"PORT={port + 1}", said)
                    self.assertNotIn("Traceback", said)
                    self.assertNotIn("Play at", said)
                    # Nothing was built before the port was found taken.
                    self.assertEqual(said.count("\n"), 1, said)
        finally:
            holder.close()

    def test_play_web_takes_port_8000_unless_told(self):
        # The default port; taken by this test, or by something else already.
        holder = taken_port(8000)
        try:
            env = {k: v for k, v in os.environ.items() if k != "PORT"}
            result = subprocess.run(["bash", PLAY_WEB], capture_output=True, text=True,
                                    timeout=60, env=env)
            self.assertEqual(result.returncode, 1)
            self.assertIn("port 8000 is in use already", result.stderr)
            self.assertNotIn("Traceback", result.stderr)
        finally:
            if holder:
                holder.close()


class Serving(unittest.TestCase):
    def test_gzip_only_to_a_browser_that_takes_it(self):
        site = Site()
        cases = [  # request headers, Content-Encoding expected
            ({"Accept-Encoding": "gzip, deflate, br"}, "gzip"),
            ({"Accept-Encoding": "identity"}, None),
            ({}, None),
        ]
        try:
            for headers, encoding in cases:
                with self.subTest(headers=headers):
                    status, answer, body = site.get("program.js", **headers)
                    self.assertEqual(status, 200)
                    self.assertEqual(answer["Content-Encoding"], encoding)
                    self.assertEqual(gzip.decompress(body) if encoding else body, site.text)
                    self.assertEqual(answer["Content-Type"], "text/javascript")
                    self.assertEqual(answer["Cache-Control"], "no-cache")
                    self.assertEqual(int(answer["Content-Length"]), len(body))
            # The folder's page, asked for as the folder, gzipped too.
            for path in ("", "?from=home"):
                with self.subTest(path=path):
                    status, answer, body = site.get(path, **{"Accept-Encoding": "gzip"})
                    self.assertEqual((status, answer["Content-Encoding"]), (200, "gzip"))
                    self.assertEqual(answer["Content-Type"], "text/html")
                    self.assertEqual(gzip.decompress(body), site.page)
            # The browser's copy, still the file's, is not sent again.
            status, answer, _ = site.get("program.js", **{"Accept-Encoding": "gzip"})
            status, _, body = site.get("program.js", **{"Accept-Encoding": "gzip",
                                                        "If-Modified-Since": answer["Last-Modified"]})
            self.assertEqual((status, body), (304, b""))
            self.assertEqual(site.get("missing.js", **{"Accept-Encoding": "gzip"})[0], 404)
        finally:
            said, status = site.stop()
        self.assertEqual(status, 0)
        self.assertNotIn("Traceback", said)
        self.assertIn("Stopped.", said)

    def test_this_machine_only_unless_lan(self):
        cases = [  # options, address it listens on, what it tells beside "Play at"
            ((), "127.0.0.1", []),
            (("--lan",), "0.0.0.0", [r"On a tablet or computer in the same network, open "
                                     r"(http://[\d.]+:\d+/|this machine's address)",
                                     r"offline play and installing need https"]),
        ]
        for options, address, told in cases:
            with self.subTest(options=options):
                site = Site(*options)
                try:
                    self.assertEqual(listening_addresses(site.port), [address])
                    printed = "\n".join(site.lines)
                    for line in told:
                        self.assertRegex(printed, line)
                    if not told:
                        self.assertNotIn("network", printed)
                finally:
                    site.stop()


if __name__ == "__main__":
    unittest.main()
