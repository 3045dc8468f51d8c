#!/usr/bin/env python3
"""An IPP server that says its queues are idle and take jobs, and then takes every other
request (the job itself) without ever answering it: a CUPS server that stops answering
between a job's check and the job. Prints its port, then serves until it is killed."""
import socket
import struct
import sys
import threading

GET_PRINTER_ATTRIBUTES = 0x000B


def attribute(tag, name, value):
    return struct.pack(">BH", tag, len(name)) + name + struct.pack(">H", len(value)) + value


def ready_queue(request_id):
    body = struct.pack(">BBHI", 2, 0, 0, request_id)
    body += b"\x01" + attribute(0x47, b"attributes-charset", b"utf-8")
    body += attribute(0x48, b"attributes-natural-language", b"en")
    body += b"\x04" + attribute(0x23, b"printer-state", struct.pack(">i", 3))
    body += attribute(0x22, b"printer-is-accepting-jobs", b"\x01")
    body += b"\x03"
    head = b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: %d\r\n\r\n"
    return head % len(body) + body


def serve(connection):
    data = b""
    while True:
        while b"\r\n\r\n" not in data:
            more = connection.recv(65536)
            if not more:
                return
            data += more
        head, data = data.split(b"\r\n\r\n", 1)
        fields = dict(
            line.split(b":", 1) for line in head.split(b"\r\n")[1:] if b":" in line)
        fields = {k.strip().lower(): v.strip() for k, v in fields.items()}
        if fields.get(b"expect", b"").lower() == b"100-continue":
            connection.sendall(b"HTTP/1.1 100 Continue\r\n\r\n")
        length = int(fields.get(b"content-length", b"0"))
        while len(data) < max(length, 8):
            more = connection.recv(65536)
            if not more:
                return
            data += more
        body, data = data[:length], data[length:]
        operation, request_id = struct.unpack(">HI", body[2:8])
        if operation != GET_PRINTER_ATTRIBUTES:
            threading.Event().wait()  # never answers, never closes
        connection.sendall(ready_queue(request_id))


def main():
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=serve, args=(connection,), daemon=True).start()


if __name__ == "__main__":
    sys.exit(main())
