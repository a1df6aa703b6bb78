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
        default: return std::string("Systemfehler ") + std::to_string(err) + " (" + std::strerror(err) + ")";
    }
}

}  // namespace tool
