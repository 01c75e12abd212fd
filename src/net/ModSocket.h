#pragma once
// The plainest fetch: an HTTP/1.0 GET written on a TCP connection to port 80, the whole address
// as the request target, the body being everything after the first empty line of the answer.
// A secure (https) address is refused rather than sent in the clear to port 80. The answer is
// read for at most `timeoutSeconds` before its first bytes and as long again after them, and at
// most a page's limit; the window's events run meanwhile. The body is read in the character set
// its header names (else UTF-8 when valid, else Windows-1252).
#include <QString>

namespace quelvana {

// `porta` is 80 but for the tests, which run their own server.
QString GetHttpSocket(const QString& url, int timeoutSeconds, const QString& userAgent,
                      quint16 porta = 80);

} // namespace quelvana
