/*
 * Turns a change of colour into terminal bytes, or into their count before anything is written.
 * Both functions take the same ordered list of renditions from colourParts and merge under the
 * same condition, at least two combinable sequences present, so a change to one's rules must be
 * made in the other too. Nothing is kept between calls.
 */
#include "terminal/colour_changes.h"

#include <cstring>

#include "terminal/sequence_bytes.h"

namespace screenEncoding {

namespace {

using terminalCapabilities::Capabilities;
using terminalCapabilities::Rendition;

// The renditions of the colour change from shown to wanted, back to
// normal first; their count. putColour writes them, colourLength counts
// what that writes.
struct ColourParts {
    // One slot for each of the five tests in colourParts. The pointers lead into the caller's
    // Capabilities, and slots from count on are unset.
    const Rendition* part[5];
    int count = 0;
};

ColourParts colourParts(const Capabilities& t, int shown, int wanted) {
    terminalCapabilities::ColourChange change = terminalCapabilities::colourChange(t, shown, wanted);
    ColourParts p;
    if (change.normal) p.part[p.count++] = &t.normal;
    if (change.bold) p.part[p.count++] = &t.bold;
    if (change.reverse) p.part[p.count++] = &t.reverse;
    if (change.foreground >= 0) p.part[p.count++] = &t.foreground[change.foreground];
    if (change.background >= 0) p.part[p.count++] = &t.background[change.background];
    return p;
}

}  // namespace

int putColour(const Capabilities& t, int shown, int wanted, char* out) {
    const ColourParts colour = colourParts(t, shown, wanted);
    const Rendition* const* parts = colour.part;
    const int count = colour.count;
    int n = 0;
    int combinable = 0;
    for (int i = 0; i < count; ++i) combinable += parts[i]->combinable && parts[i]->sequence.present();
    // Back to normal goes first, whatever its form.
    int first = 0;
    // Normal is recognised by its address within t. Sent after the others it would undo them, so
    // an uncombinable one goes out ahead of the merged sequence; a combinable one becomes its
    // first parameter.
    if (count > 0 && parts[0] == &t.normal && !t.normal.combinable) {
        n += putSequence(out + n, t.normal.sequence);
        first = 1;
    }
    if (combinable >= 2) {
        out[n++] = '\033';
        out[n++] = '[';
        bool any = false;
        for (int i = first; i < count; ++i) {
            if (!parts[i]->combinable || !parts[i]->sequence.present()) continue;
            if (any) out[n++] = ';';
            const char* p = parts[i]->parameters;
            // Empty parameters mean 0, which is spelt out within the list; colourLength counts one
            // byte for it.
            if (*p == '\0') p = "0";
            std::size_t length = std::strlen(p);
            std::memcpy(out + n, p, length);
            n += static_cast<int>(length);
            any = true;
        }
        out[n++] = 'm';
        for (int i = first; i < count; ++i)
            if (!parts[i]->combinable) n += putSequence(out + n, parts[i]->sequence);
    } else {
        for (int i = first; i < count; ++i) n += putSequence(out + n, parts[i]->sequence);
    }
    return n;
}

int colourLength(const Capabilities& t, int shown, int wanted) {
    if (shown == wanted) return 0;
    const ColourParts colour = colourParts(t, shown, wanted);
    const Rendition* const* parts = colour.part;
    const int count = colour.count;
    int combinable = 0, combined = 0, separate = 0;
    for (int i = 0; i < count; ++i) {
        const Rendition& part = *parts[i];
        if (part.combinable && part.sequence.present()) {
            ++combinable;
            combined += part.parameters[0] == '\0' ? 1 : static_cast<int>(std::strlen(part.parameters));
        } else {
            separate += part.sequence.length;
        }
    }
    // Three bytes for ESC, [ and m, then the parameters and the semicolons between them: 1 and 31
    // give 3 + 3 + 1 = 7, as in ESC[1;31m.
    if (combinable >= 2) return separate + 3 + combined + (combinable - 1);
    int n = separate;
    // At most one combinable sequence is present here, so it goes out whole and counts at full
    // length.
    for (int i = 0; i < count; ++i)
        if (parts[i]->combinable) n += parts[i]->sequence.length;
    return n;
}

}  // namespace screenEncoding
