#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A print server that stops answering, for the printing tests.

    cups-proxy.py LISTEN SERVER CONTROL

Listens on the Unix socket LISTEN and passes every connection on to the
CUPS server on the Unix socket SERVER, both ways. The file CONTROL holds one
word, read again and again, saying how it behaves:

    forward             pass everything on (also: pass on what was held)
    silent-at-job       from the first request for a job (Create-Job,
                        Print-Job) on, pass nothing on, either way, on any
                        connection, and take no new one
    silent-at-document  the same from the first Send-Document on
    silent              the same from now on
    drop-at-document    close the connection of the first Send-Document on
                        both sides, before any of it is passed on
    hold-at-document    the connection of the first Send-Document passes
                        nothing more on, either way; others pass on
    hold-document-reply the first Send-Document is passed on whole, the
                        server's reply to it is held back; others pass on
    silent-after-document
                        the first Send-Document is passed on whole; from the
                        server's reply to it on, as "silent"
    hold-at-confirm     the first Get-Job-Attributes after a Send-Document is
                        held back, with its connection; others pass on
    drop-at-confirm     close the connection of the first Get-Job-Attributes
                        after a Send-Document, before any of it is passed on

Silent, it behaves as a stopped server does: what the program sends stays
unread (its writes block once the socket is full) and new connections
wait in the socket's queue. Told "forward" again, it passes on all it
held, requests of programs that have gone meanwhile included, as a server
that resumes reads them.

On standard output it says "op NAME" for every IPP request it sees,
"silent" when it falls silent, "dropped" when it drops a connection and
"held" when it holds one back, each on a line of its own. Each of the
stall points fires once for each time the word is written.
"""
import os
import selectors
import socket
import sys

OPERATIONS = {
    0x0002: "Print-Job",
    0x0005: "Create-Job",
    0x0006: "Send-Document",
    0x0008: "Cancel-Job",
    0x0009: "Get-Job-Attributes",
    0x000A: "Get-Jobs",
    0x000B: "Get-Printer-Attributes",
    0x4001: "CUPS-Get-Default",
    0x4002: "CUPS-Get-Printers",
    0x400F: "CUPS-Get-PPD",
}
JOB_REQUESTS = {"Create-Job", "Print-Job"}


def say(line):
    print(line, flush=True)


class Requests:
    """Follows the HTTP requests a client sends, to name each IPP operation
    before any byte of it is passed on."""

    def __init__(self):
        self.buffer = b""   # bytes not yet passed on
        self.state = "head"
        self.left = 0        # bytes of the body (or chunk) still to pass
        self.chunked = False
        self.announced = False  # the operation of the request at hand

    def feed(self, data):
        self.buffer += data

    def take(self, announce, passing):
        """Returns the bytes that may be passed on now. Calls announce(name)
        once for each request, when its operation is known and before its
        first byte is returned; holds a request back while passing() is
        False."""
        out = b""
        while self.buffer:
            if self.state == "head":
                end = self.buffer.find(b"\r\n\r\n")
                if end < 0:
                    break
                head = self.buffer[:end].decode("latin-1").lower()
                self.chunked = "transfer-encoding: chunked" in head
                self.left = 0
                for line in head.split("\r\n"):
                    if line.startswith("content-length:"):
                        self.left = int(line.split(":", 1)[1])
                has_body = self.chunked or self.left > 0
                operation = self.operation(end + 4) if has_body else "HTTP " + head.split(" ")[0]
                if operation is None:
                    break  # the first bytes of the body are still to come
                if not self.announced:
                    announce(operation)
                    self.announced = True
                if not passing():
                    break
                self.announced = False
                out += self.buffer[:end + 4]
                self.buffer = self.buffer[end + 4:]
                self.state = ("chunk-size" if self.chunked else "body") if has_body else "head"
            elif self.state == "body":
                n = min(self.left, len(self.buffer))
                out += self.buffer[:n]
                self.buffer = self.buffer[n:]
                self.left -= n
                if self.left == 0:
                    self.state = "head"
            elif self.state == "chunk-size":
                end = self.buffer.find(b"\r\n")
                if end < 0:
                    break
                size = int(self.buffer[:end].split(b";")[0], 16)
                out += self.buffer[:end + 2]
                self.buffer = self.buffer[end + 2:]
                # The data and its CR LF; the last chunk ends with an empty line.
                self.left = size + 2
                self.state = "chunk" if size > 0 else "trailer"
            elif self.state == "chunk":
                n = min(self.left, len(self.buffer))
                out += self.buffer[:n]
                self.buffer = self.buffer[n:]
                self.left -= n
                if self.left == 0:
                    self.state = "chunk-size"
            elif self.state == "trailer":
                end = self.buffer.find(b"\r\n")
                if end < 0:
                    break
                out += self.buffer[:end + 2]
                self.buffer = self.buffer[end + 2:]
                if end == 0:
                    self.state = "head"
        return out

    def operation(self, body):
        data = self.buffer[body:]
        if self.chunked:
            end = data.find(b"\r\n")
            if end < 0:
                return None
            data = data[end + 2:]
        if len(data) < 4:
            return None
        code = int.from_bytes(data[2:4], "big")
        return OPERATIONS.get(code, "0x%04x" % code)


class Connection:
    def __init__(self, client, server):
        self.client = client
        self.server = server
        self.requests = Requests()
        self.to_server = b""
        self.to_client = b""
        self.client_done = False  # the client sent all it will
        self.server_done = False
        self.dropped = False
        self.held = False          # passes nothing more on, either way
        self.hold_reply = False    # the server's reply is held back
        self.said_held = False
        self.silence_on_reply = False  # the server's reply makes all silent


class Proxy:
    def __init__(self, listen, server, control):
        self.server_path = server
        self.control = control
        self.mode = "forward"
        self.silent = False
        self.fired = False     # the stall point of the mode has been reached
        self.document = False  # a Send-Document went by since the mode was set
        self.selector = selectors.DefaultSelector()
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        # Bound and listening under another name first: a client that sees
        # LISTEN can connect at once.
        if os.path.exists(listen):
            os.unlink(listen)
        binding = listen + ".new"
        if os.path.exists(binding):
            os.unlink(binding)
        self.listener.bind(binding)
        os.chmod(binding, 0o777)
        self.listener.listen(64)
        os.rename(binding, listen)
        self.listener.setblocking(False)
        self.connections = []

    def read_control(self):
        try:
            with open(self.control) as f:
                mode = f.read().strip() or "forward"
        except OSError:
            mode = "forward"
        if mode != self.mode:
            self.mode = mode
            self.fired = False
            self.document = False
            if mode == "forward":
                for c in self.connections:
                    c.held = c.hold_reply = c.silence_on_reply = False
            if mode == "forward":
                self.silent = False
            elif mode == "silent":
                self.fall_silent()

    def fall_silent(self):
        if not self.silent:
            self.silent = True
            say("silent")

    def take(self, c):
        """Passes on what the client sent and may go now."""
        def announce(name):
            say("op " + name)
            if (self.mode == "silent-at-job" and name in JOB_REQUESTS) or (
                    self.mode == "silent-at-document" and name == "Send-Document"):
                self.fall_silent()
            if self.mode == "drop-at-document" and name == "Send-Document":
                say("dropped")
                c.dropped = True
            first = not self.fired
            if name == "Send-Document" and first:
                if self.mode == "hold-at-document":
                    self.fired = True
                    say("held")
                    c.held = True
                elif self.mode == "hold-document-reply":
                    self.fired = True
                    c.hold_reply = True
                elif self.mode == "silent-after-document":
                    self.fired = True
                    c.silence_on_reply = True
            if name == "Get-Job-Attributes" and first and self.document:
                if self.mode == "hold-at-confirm":
                    self.fired = True
                    say("held")
                    c.held = True
                elif self.mode == "drop-at-confirm":
                    self.fired = True
                    say("dropped")
                    c.dropped = True
            if name == "Send-Document":
                self.document = True
        c.to_server += c.requests.take(
            announce, lambda: not self.silent and not c.dropped and not c.held)
        if c.dropped:
            self.close(c)
        elif c.client_done and not c.requests.buffer and not c.to_server:
            self.shut(c.server, b"")

    def run(self):
        while True:
            self.read_control()
            self.step()

    def step(self):
        self.selector = selectors.DefaultSelector()
        if not self.silent:
            self.selector.register(self.listener, selectors.EVENT_READ, None)
        for c in self.connections:
            for sock, wants in ((c.client, self.client_events(c)), (c.server, self.server_events(c))):
                if wants:
                    self.selector.register(sock, wants, c)
        if not self.silent:
            for c in list(self.connections):
                self.take(c)
        for key, events in self.selector.select(timeout=0.05):
            if key.data is None:
                self.accept()
                continue
            c = key.data
            if c.dropped:
                continue
            if events & selectors.EVENT_READ:
                self.read(c, key.fileobj)
            if events & selectors.EVENT_WRITE:
                self.write(c, key.fileobj)
        for c in list(self.connections):
            if c.dropped:
                continue
            if c.server_done and not c.to_client and not self.silent and not c.held:
                self.shut(c.client, b"")
            if c.client_done and c.server_done and not c.to_client and not c.to_server:
                self.close(c)
        self.selector.close()

    def client_events(self, c):
        events = 0
        if self.silent or c.held:
            return events
        if not c.client_done:
            events |= selectors.EVENT_READ
        if c.to_client and not c.hold_reply:
            events |= selectors.EVENT_WRITE
        return events

    def server_events(self, c):
        events = 0
        if self.silent or c.held:
            return events
        if not c.server_done:
            events |= selectors.EVENT_READ
        if c.to_server:
            events |= selectors.EVENT_WRITE
        return events

    def accept(self):
        try:
            client, _ = self.listener.accept()
        except BlockingIOError:
            return
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.connect(self.server_path)
        client.setblocking(False)
        server.setblocking(False)
        self.connections.append(Connection(client, server))

    def read(self, c, sock):
        try:
            data = sock.recv(65536)
        except (BlockingIOError, InterruptedError):
            return
        except OSError:
            data = b""
        if sock is c.client:
            if data:
                c.requests.feed(data)
            else:
                c.client_done = True
            self.take(c)
        else:
            if data:
                c.to_client += data
                if c.hold_reply and not c.said_held:
                    c.said_held = True
                    say("held")
                if c.silence_on_reply:
                    self.fall_silent()
            else:
                c.server_done = True

    def write(self, c, sock):
        pending = c.to_client if sock is c.client else c.to_server
        try:
            sent = sock.send(pending)
        except (BlockingIOError, InterruptedError):
            return
        except OSError:
            sent = len(pending)  # the other end has gone: drop it
        if sock is c.client:
            c.to_client = c.to_client[sent:]
        else:
            c.to_server = c.to_server[sent:]
            self.take(c)

    @staticmethod
    def shut(sock, pending):
        if not pending:
            try:
                sock.shutdown(socket.SHUT_WR)
            except OSError:
                pass

    def close(self, c):
        self.connections.remove(c)
        c.client.close()
        c.server.close()


def main():
    if len(sys.argv) != 4:
        sys.stderr.write("usage: cups-proxy.py LISTEN SERVER CONTROL\n")
        return 2
    Proxy(sys.argv[1], sys.argv[2], sys.argv[3]).run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
