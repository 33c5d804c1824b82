#pragma once

#include "support/LoopbackServer.h"

#include <string>

namespace enginetest {

using testsupport::NOT_FOUND_PAGE;

/// The loopback server with a route per behaviour an HTTP client must survive ("/silent" is never answered,
/// "/stall" stops in the middle of its body, any unknown path is a 404 page).
class LoopbackServer : public testsupport::LoopbackServer {
public:
    LoopbackServer() {
        Route("/silent", {"", "", true});
        Route("/stall", {"", "", true, "", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nx"});
        Route("/ok", {"200 OK", "hello", false, "Content-Type: text/plain\r\n"});
        Route("/empty", {"200 OK", ""});
        Route("/truncated",
              {"", "", false, "", "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 100\r\n\r\nonly ten b"});
        Route("/big", {"200 OK", std::string(1000, 'x')});
        std::string chunks = "HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n";
        for (int i = 0; i < 10; ++i)
            chunks += "64\r\n" + std::string(100, 'x') + "\r\n";
        Route("/big-chunked", {"", "", false, "", chunks + "0\r\n\r\n"});
        Route("/loop", {"302 Found", "", false, "Location: /loop\r\n"});
        Route("/to-ok", {"302 Found", "", false, "Location: /ok\r\n"});
        Route("/to-file", {"302 Found", "", false, "Location: file:///etc/hostname\r\n"});
    }
};

} // namespace enginetest
