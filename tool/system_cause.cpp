#include "tool/system_cause.h"

#include <cerrno>
#include <cstring>

namespace tool {

std::string systemCause(int err) {
    switch (err) {
        case ENOENT: return "nicht vorhanden";
        case ENOTDIR: return "Pfad nicht vorhanden";
        case EACCES:
        case EPERM: return "keine Berechtigung";
        case EROFS: return "schreibgeschütztes Dateisystem";
        case EISDIR: return "ist ein Verzeichnis";
        case ENOSPC:
        case EDQUOT: return "Datenträger voll";
        case EFBIG: return "Datei zu groß";
        case EIO: return "Ein-/Ausgabefehler";
        case ENAMETOOLONG: return "Name zu lang";
        case ELOOP: return "zu viele symbolische Verknüpfungen";
        case ECONNREFUSED: return "Verbindung abgewiesen";
        case ETIMEDOUT: return "Zeitüberschreitung";
        case ENXIO: return "niemand liest";
        case EPIPE: return "der Leser hat die Verbindung geschlossen";
        case ENOTEMPTY: return "Verzeichnis nicht leer";
        case EXDEV: return "anderes Dateisystem";
        default: {
            // The symbol, not the system's English sentence.
            const char* symbol = strerrorname_np(err);
            return "Systemfehler " + std::to_string(err) + (symbol ? std::string(" (") + symbol + ")" : "");
        }
    }
}

}  // namespace tool
