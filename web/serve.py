#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the built page on 127.0.0.1 until stopped with Ctrl+C.

usage: serve.py PORT FOLDER   serves FOLDER; says where once it is listening
       serve.py PORT --check  only checks that PORT is a port Slate can serve on now

A PORT that is no number from 1 to 65535, or that cannot be had (another program listens
on it, a port below 1024 without the right), is said in one line on standard error and
ends with status 2. Requests are logged on standard error, as http.server does.
"""
import errno
import functools
import http.server
import re
import sys

HOST = "127.0.0.1"


def refuse(text):
    print("slate: " + text, file=sys.stderr)
    sys.exit(2)


def port_number(text):
    if not re.fullmatch(r"[0-9]{1,5}", text) or not 1 <= int(text) <= 65535:
        refuse(f"{text!r} is no port: give a number from 1 to 65535")
    return int(text)


def listen(port, folder):
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    try:
        return http.server.ThreadingHTTPServer((HOST, port), handler)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            refuse(f"port {port} is busy: another program listens on it; give another port")
        refuse(f"cannot serve on port {port}: {e.strerror}")


def main(argv):
    if len(argv) != 3:
        refuse("usage: serve.py PORT FOLDER | serve.py PORT --check")
    port = port_number(argv[1])
    server = listen(port, "." if argv[2] == "--check" else argv[2])
    if argv[2] == "--check":
        server.server_close()
        return 0
    print(f"slate: Slate is at http://{HOST}:{port}/ (Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
