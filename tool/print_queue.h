// Handing a PDF to a CUPS print queue through libcups, as one job, and
// making sure the server has it whole before the job counts as handed on.
#pragma once
#include <string>
#include <vector>

namespace tool {

// What the job asks for beyond the document. Every job asks for A4
// (media iso_a4_210x297mm) unless an option names another medium.
struct JobOptions {
    int copies = 1;
    // As given to -o: "NAME=VALUE" (several, as lp takes them), handed to
    // CUPS as they stand.
    std::vector<std::string> options;
};

struct QueuedJob {
    std::string queue;  // the destination that took the job
    int id;
    bool queueStopped;  // the queue is paused: the job waits in it
};

// How long the print service may take: to take the connection, and to
// answer a request or take the next part of the document. Beyond that it
// counts as not answering.
namespace printService {
inline constexpr int connectSeconds = 5;
inline constexpr int answerSeconds = 10;
}  // namespace printService

// Sends the PDF to the named queue (the default destination when queue is
// empty) as one job of that name. Returns only once the server has
// answered the document with success and the job shows the document
// received. A server that cannot be reached or does not answer, an
// unknown queue, a refused job or a document not received is an error; a
// job begun and then not taken whole is cancelled.
QueuedJob sendToQueue(const std::string& queue, const std::string& jobName, const std::string& pdf,
                      const JobOptions& options);

}  // namespace tool
