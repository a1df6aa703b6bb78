// What a print job asks of the queue module (tool/queue/print_queue.h),
// and what it hands back.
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

}  // namespace tool
