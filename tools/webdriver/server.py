"""A quiet static file server on 127.0.0.1 for the browser tests: folders mounted under URL prefixes."""

import functools
import http.server
import os
import threading
import urllib.parse


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{
        ".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html",
        ".data": "application/octet-stream", ".ttf": "font/ttf",
    })

    def __init__(self, *args, mounts, **kwargs):
        self._mounts = mounts
        super().__init__(*args, directory=mounts[0][1], **kwargs)

    def translate_path(self, path):
        clean = urllib.parse.unquote(urllib.parse.urlsplit(path).path)
        for prefix, folder in self._mounts:
            if clean.startswith(prefix):
                rest = clean[len(prefix):]
                parts = [p for p in rest.split("/") if p and p not in (".", "..")]
                return os.path.join(folder, *parts)
        return os.path.join(self._mounts[0][1], "__missing__")

    def end_headers(self):
        # Every load is a fresh copy of what the build just wrote.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


class Server:
    """mounts: {"/": site_folder, "/bench/": other_folder}; longest prefix wins."""

    def __init__(self, mounts):
        ordered = sorted(((p, os.path.abspath(f)) for p, f in mounts.items()), key=lambda m: -len(m[0]))
        handler = functools.partial(_Handler, mounts=ordered)
        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._httpd.daemon_threads = True
        self.port = self._httpd.server_address[1]
        self.base = "http://127.0.0.1:%d" % self.port
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self._thread.start()

    def url(self, path):
        return self.base + path

    def close(self):
        self._httpd.shutdown()
        self._httpd.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
