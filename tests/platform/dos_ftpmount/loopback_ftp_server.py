#!/usr/bin/env python3
"""A loopback FTP server for the FTPMount tests.

Serves ROOT on 127.0.0.1 at a free port and prints the port on one line.
Logins: anonymous (read only), alice/secret (full, but no listing of a
drawer "private" made before the start), reader/readonly (read only),
plain/plain (read only, on a server that knows LIST but not MLSD, MLST or
SIZE). A
drawer "full" made before the start has no room: a file stored into it is
refused with 552, a drawer made in it with 452. With a rate in bytes per
second, transfers are throttled to it. With a file name after the rate,
every command the server gets is written there, one a line.
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


class Handler(FTPHandler):
    full = ""

    def _in_full(self, path):
        return self.full and os.path.dirname(os.path.normpath(path)) == self.full

    def ftp_STOR(self, file, mode="w"):
        if self._in_full(file):
            self.respond("552 Requested file action aborted. Exceeded storage allocation.")
            return
        return super().ftp_STOR(file, mode)

    def ftp_MLSD(self, path):
        if self.username == "plain":
            self.respond('500 Command "MLSD" not understood.')
            return
        return super().ftp_MLSD(path)

    def ftp_MLST(self, path):
        if self.username == "plain":
            self.respond('500 Command "MLST" not understood.')
            return
        return super().ftp_MLST(path)

    def ftp_SIZE(self, path):
        if self.username == "plain":
            self.respond('500 Command "SIZE" not understood.')
            return
        return super().ftp_SIZE(path)

    def ftp_MKD(self, path):
        if self._in_full(path):
            self.respond("452 Insufficient storage space.")
            return
        return super().ftp_MKD(path)


class LoggingHandler(Handler):
    def pre_process_command(self, line, cmd, arg):
        with open(self.command_log, "a") as out:
            out.write(cmd + "\n")
        return super().pre_process_command(line, cmd, arg)


def main():
    root = sys.argv[1]
    rate = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    log = sys.argv[3] if len(sys.argv) > 3 else ""
    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(root)
    authorizer.add_user("alice", "secret", root, perm="elradfmwMT")
    authorizer.add_user("reader", "readonly", root, perm="elr")
    authorizer.add_user("plain", "plain", root, perm="elr")
    # A drawer alice may enter but not list, where the fixture has one.
    private = os.path.join(root, "private")
    if os.path.isdir(private):
        authorizer.override_perm("alice", private, "e", recursive=True)
    handler = LoggingHandler if log else Handler
    full = os.path.join(root, "full")
    handler.full = os.path.normpath(os.path.abspath(full)) if os.path.isdir(full) else ""
    handler.command_log = log
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0
    if rate:
        dtp = ThrottledDTPHandler
        dtp.read_limit = rate
        dtp.write_limit = rate
        handler.dtp_handler = dtp
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
