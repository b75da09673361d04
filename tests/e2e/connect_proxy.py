# An HTTPS proxy for the update cases: curl reaches the product's site through it, as it
# would through a user's proxy (https_proxy), and every tunnel it opens ends at the local
# test server, whatever host was asked for. TLS runs end to end inside the tunnel, so the
# server's certificate is still checked against the host's name.
# Arguments: the file to write the proxy's port to, the test server's port.
import os
import socket
import sys
import threading


def pump(source, sink):
    try:
        while data := source.recv(1 << 16):
            sink.sendall(data)
    except OSError:
        pass
    finally:
        for end in (source, sink):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def serve(client, server_port):
    request = b""
    while b"\r\n\r\n" not in request:
        data = client.recv(4096)
        if not data:
            client.close()
            return
        request += data
    if not request.startswith(b"CONNECT "):
        client.sendall(b"HTTP/1.1 405 Method Not Allowed\r\n\r\n")
        client.close()
        return
    server = socket.create_connection(("127.0.0.1", server_port))
    client.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
    threading.Thread(target=pump, args=(server, client), daemon=True).start()
    pump(client, server)


port_file, server_port = sys.argv[1], int(sys.argv[2])
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(16)
with open(port_file + ".part", "w") as out:
    out.write(str(listener.getsockname()[1]))
os.rename(port_file + ".part", port_file)
while True:
    connection, _ = listener.accept()
    threading.Thread(target=serve, args=(connection, server_port), daemon=True).start()
