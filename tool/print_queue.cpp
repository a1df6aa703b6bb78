#include "tool/print_queue.h"

#include <cups/cups.h>

#include "tool/tool_error.h"

namespace tool {

namespace {

std::string cupsCause() {
    const char* text = cupsLastErrorString();
    return text && *text ? std::string(" (") + text + ")" : std::string();
}

// The connection to the scheduler, the destination and what libcups
// reports for it, all given up on return.
struct Connection {
    http_t* http = nullptr;
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
    ~Connection() {
        if (info) cupsFreeDestInfo(info);
        if (dest) cupsFreeDests(1, dest);
        if (http) httpClose(http);
    }
};

}  // namespace

QueuedJob sendToQueue(const std::string& queue, const std::string& jobName, const std::string& pdf) {
    Connection c;
    // Connected first: looking a destination up on a scheduler that cannot
    // be reached only says that it does not exist.
    std::string server = cupsServer();
    c.http = httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!c.http) {
        if (server[0] != '/') server += ":" + std::to_string(ippPort());
        fail("Druckdienst " + server, "nicht erreichbar");
    }

    c.dest = cupsGetNamedDest(c.http, queue.empty() ? nullptr : queue.c_str(), nullptr);
    if (!c.dest) {
        if (queue.empty()) fail("", "kein Standarddrucker eingerichtet; --printer NAME oder --pdf DATEI angeben");
        fail("Drucker " + queue, "nicht vorhanden");
    }
    std::string who = std::string("Drucker ") + c.dest->name;
    c.info = cupsCopyDestInfo(c.http, c.dest);
    if (!c.info) fail(who, "nicht erreichbar" + cupsCause());

    int id = 0;
    if (cupsCreateDestJob(c.http, c.dest, c.info, &id, jobName.c_str(), 0, nullptr) != IPP_STATUS_OK)
        fail(who, "Auftrag abgelehnt" + cupsCause());
    auto refused = [&] {
        std::string cause = "Auftrag abgelehnt" + cupsCause();
        cupsCancelDestJob(c.http, c.dest, id);
        fail(who, cause);
    };
    if (cupsStartDestDocument(c.http, c.dest, c.info, id, jobName.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        refused();
    bool written = cupsWriteRequestData(c.http, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
    // Finished even after a failed write: that ends the request and tells
    // why it failed.
    if (cupsFinishDestDocument(c.http, c.dest, c.info) != IPP_STATUS_OK || !written) refused();
    return {c.dest->name, id};
}

}  // namespace tool
