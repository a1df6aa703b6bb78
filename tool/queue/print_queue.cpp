#include "tool/queue/print_queue.h"

#include <cups/cups.h>

#include <clocale>
#include <cstring>

#include "tool/tool_error.h"

namespace tool {

namespace {

constexpr const char* a4 = "iso_a4_210x297mm";

// The connection to the scheduler, the destination and what libcups
// reports for it, and the job's options, all given up on return.
struct Connection {
    http_t* http = nullptr;
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
    int optionCount = 0;
    cups_option_t* options = nullptr;
    std::string server;  // for messages: the socket, or host:port
    bool timedOut = false;

    ~Connection() {
        cupsFreeOptions(optionCount, options);
        if (info) cupsFreeDestInfo(info);
        if (dest) cupsFreeDests(1, dest);
        if (http) httpClose(http);
    }

    // libcups waits for the server in steps of answerSeconds and asks here
    // whether to go on waiting: never.
    static int giveUp(http_t*, void* self) {
        static_cast<Connection*>(self)->timedOut = true;
        return 0;
    }

    // Connected, with the time limits set; false when the server cannot be
    // reached.
    bool connect() {
        http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                            printService::connectSeconds * 1000, nullptr);
        if (http) httpSetTimeout(http, printService::answerSeconds, giveUp, this);
        return http != nullptr;
    }

    // A request that failed: because the service did not answer in time,
    // or for the reason libcups gives.
    [[noreturn]] void failed(const std::string& who, const std::string& what) {
        if (timedOut)
            fail("Druckdienst " + server, "antwortet nicht (keine Antwort in " +
                                              std::to_string(printService::answerSeconds) + " Sekunden)" +
                                              (what.empty() ? "" : "; " + who + ": " + what));
        const char* text = cupsLastErrorString();
        fail(who, what + (text && *text ? std::string(" (") + text + ")" : std::string()));
    }
};

std::string serverName() {
    std::string server = cupsServer();
    if (server[0] != '/') server += ":" + std::to_string(ippPort());
    return server;
}

// Whether the service answers at all: the default destination, or the
// named queue's name, asked for; any answer will do.
bool answers(Connection& c, const std::string& queue) {
    ipp_t* request = ippNewRequest(queue.empty() ? IPP_OP_CUPS_GET_DEFAULT : IPP_OP_GET_PRINTER_ATTRIBUTES);
    if (!queue.empty()) {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         queue.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    ipp_t* response = cupsDoRequest(c.http, request, "/");
    ippDelete(response);
    return !c.timedOut;
}

// The job's state as the server keeps it: whether it holds the document
// whole (not still incoming, not cancelled or aborted, one document of at
// least the bytes sent).
bool documentReceived(Connection& c, int id, std::size_t bytes) {
    const char* uri = cupsGetOption("printer-uri-supported", c.dest->num_options, c.dest->options);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    if (uri) ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    else ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"job-state", "job-state-reasons", "number-of-documents", "job-k-octets"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    ipp_t* response = cupsDoRequest(c.http, request, "/");
    if (!response) return false;
    bool whole = ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    if (!state || ippGetInteger(state, 0) == IPP_JSTATE_CANCELED || ippGetInteger(state, 0) == IPP_JSTATE_ABORTED)
        whole = false;
    ipp_attribute_t* reasons = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; reasons && i < ippGetCount(reasons); ++i)
        if (std::strcmp(ippGetString(reasons, i, nullptr), "job-incoming") == 0) whole = false;
    ipp_attribute_t* documents = ippFindAttribute(response, "number-of-documents", IPP_TAG_INTEGER);
    if (documents && ippGetInteger(documents, 0) < 1) whole = false;
    ipp_attribute_t* size = ippFindAttribute(response, "job-k-octets", IPP_TAG_INTEGER);
    if (size && static_cast<std::size_t>(ippGetInteger(size, 0)) < bytes / 1024) whole = false;
    ippDelete(response);
    return whole;
}

// A job begun and not taken whole is cancelled on a connection of its own:
// the one it was begun on may be stuck in the middle of the document.
std::string cancelled(const char* queue, int id) {
    Connection c;
    c.server = serverName();
    if (c.connect() && cupsCancelJob2(c.http, queue, id, 0) == IPP_STATUS_OK) return "; Auftrag abgebrochen";
    return "; der Auftrag " + std::to_string(id) + " ließ sich nicht abbrechen";
}

}  // namespace

QueuedJob sendToQueue(const std::string& queue, const std::string& jobName, const std::string& pdf,
                      const JobOptions& options) {
    // libcups writes its messages in the user's language and character
    // set; of the locale it needs the character type, which nothing else
    // the companion does depends on, so only a print job reads it.
    std::setlocale(LC_CTYPE, "");
    Connection c;
    c.server = serverName();
    // Connected first: looking a destination up on a scheduler that cannot
    // be reached only says that it does not exist.
    if (!c.connect()) fail("Druckdienst " + c.server, "nicht erreichbar");

    // One request of its own first: libcups looks a destination up on a
    // connection of its own, without these time limits, once a request on
    // this one has gone unanswered.
    if (!answers(c, queue)) c.failed("", "");
    c.dest = cupsGetNamedDest(c.http, queue.empty() ? nullptr : queue.c_str(), nullptr);
    if (!c.dest) {
        if (c.timedOut) c.failed("", "");
        if (queue.empty()) fail("", "kein Standarddrucker eingerichtet; --printer NAME oder --pdf DATEI angeben");
        fail("Drucker " + queue, "nicht vorhanden");
    }
    std::string who = std::string("Drucker ") + c.dest->name;
    c.info = cupsCopyDestInfo(c.http, c.dest);
    if (!c.info) c.failed(who, "nicht erreichbar");

    // A4 unless the user names a medium; the options as lp takes them.
    for (const std::string& option : options.options)
        c.optionCount = cupsParseOptions(option.c_str(), c.optionCount, &c.options);
    if (!cupsGetOption("media", c.optionCount, c.options))
        c.optionCount = cupsAddOption("media", a4, c.optionCount, &c.options);
    if (options.copies != 1) c.optionCount = cupsAddIntegerOption("copies", options.copies, c.optionCount, &c.options);

    int id = 0;
    if (cupsCreateDestJob(c.http, c.dest, c.info, &id, jobName.c_str(), c.optionCount, c.options) != IPP_STATUS_OK)
        c.failed(who, "Auftrag abgelehnt");
    auto notTaken = [&](const std::string& refused) {
        bool timedOut = c.timedOut;
        std::string cause = timedOut ? "Dokument nicht vollständig übertragen" : refused;
        if (!timedOut) {
            const char* text = cupsLastErrorString();
            if (text && *text) cause += std::string(" (") + text + ")";
        }
        cause += cancelled(c.dest->name, id);
        if (timedOut)
            fail("Druckdienst " + c.server, "antwortet nicht (keine Antwort in " +
                                                std::to_string(printService::answerSeconds) + " Sekunden); " + who +
                                                ": " + cause);
        fail(who, cause);
    };
    if (cupsStartDestDocument(c.http, c.dest, c.info, id, jobName.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        notTaken("Auftrag abgelehnt");
    bool written = cupsWriteRequestData(c.http, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
    // Finished even after a failed write: that ends the request and tells
    // why it failed.
    if (cupsFinishDestDocument(c.http, c.dest, c.info) != IPP_STATUS_OK || !written)
        notTaken(written ? "Auftrag abgelehnt" : "Dokument nicht vollständig übertragen");
    if (!documentReceived(c, id, pdf.size())) notTaken("Dokument nicht vollständig angenommen");

    const char* state = cupsGetOption("printer-state", c.dest->num_options, c.dest->options);
    return {c.dest->name, id, state && std::strcmp(state, "5") == 0};
}

}  // namespace tool
