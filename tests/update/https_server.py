# A static HTTPS server on 127.0.0.1 for the update tests: serves the folder it is started
# in, on a port of the system's choice, written to the file named by the first argument.
import http.server
import os
import ssl
import sys

port_file, certificate, key = sys.argv[1:4]
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), http.server.SimpleHTTPRequestHandler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(certificate, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file + ".part", "w") as out:
    out.write(str(server.server_address[1]))
os.rename(port_file + ".part", port_file)
server.serve_forever()
