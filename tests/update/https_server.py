# A static HTTPS server on 127.0.0.1 for the update tests: serves the folder it is started
# in, on a port of the system's choice, written to the file named by the first argument.
# Two addresses stand for hostile servers: /endless streams bytes without announcing a size
# until the client goes, /announced-huge announces a body larger than any build.
import http.server
import os
import ssl
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/endless":
            self.send_response(200)
            self.end_headers()
            chunk = b"x" * (1 << 16)
            try:
                while True:
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                return
        if self.path == "/announced-huge":
            self.send_response(200)
            self.send_header("Content-Length", str((256 << 20) + 1))
            self.end_headers()
            return
        super().do_GET()


port_file, certificate, key = sys.argv[1:4]
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(certificate, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file + ".part", "w") as out:
    out.write(str(server.server_address[1]))
os.rename(port_file + ".part", port_file)
server.serve_forever()
