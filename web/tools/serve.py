#!/usr/bin/env python3
"""Serves the built site on this machine, as a static host would:

    serve.py SITE_DIR [PORT]

Files are sent compressed (gzip) when the browser takes it, as common static
hosts send them (each compressed once, when first asked for), with the types
browsers need for WebAssembly; the music's, which are not compressed, in the
parts a media element asks for (Range), as static hosts send them. Prints the address to open. For playing and testing on this machine only: the site
itself is static files, which any web server can serve.
"""
import functools
import gzip
import http.server
import io
import os
import re
import sys

COMPRESSED = {".html", ".js", ".css", ".wasm", ".data", ".json", ".txt", ".svg"}


@functools.lru_cache(maxsize=256)
def compressed_as_of(path, mtime_ns, size):
    with open(path, "rb") as f:
        return gzip.compress(f.read(), 9)


def compressed(path):
    """The file compressed, made once for each version of it, as a static
    host keeps its compressed files."""
    st = os.stat(path)
    return compressed_as_of(path, st.st_mtime_ns, st.st_size)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript", ".woff2": "font/woff2",
                             ".ogg": "audio/ogg", ".m4a": "audio/mp4", ".data": "application/octet-stream"})

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        if ext not in COMPRESSED and "Range" in self.headers and os.path.isfile(path):
            return self.send_part(path)
        if ext not in COMPRESSED or "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        body = compressed(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return io.BytesIO(body)

    def send_part(self, path):
        """The bytes a Range header asks for (one range: "bytes=A-B", "A-"
        or "-N"); the whole file when it asks for anything else."""
        size = os.path.getsize(path)
        asked = re.fullmatch(r"bytes=(\d*)-(\d*)", self.headers["Range"].strip())
        if not asked or asked.group(1) == asked.group(2) == "":
            return super().send_head()
        if asked.group(1):
            start = int(asked.group(1))
            end = min(int(asked.group(2)), size - 1) if asked.group(2) else size - 1
        else:
            start, end = max(0, size - int(asked.group(2))), size - 1
        if start >= size or start > end:
            self.send_response(416)
            self.send_header("Content-Range", f"bytes */{size}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        with open(path, "rb") as f:
            f.seek(start)
            body = f.read(end - start + 1)
        self.send_response(206)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Range", f"bytes {start}-{end}/{size}")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Accept-Ranges", "bytes")
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A page closed while a file was on its way is no fault.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: serve.py SITE_DIR [PORT]")
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8040
    handler = functools.partial(Handler, directory=sys.argv[1])
    server = Server(("127.0.0.1", port), handler)
    print(f"Kestrava: open http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
