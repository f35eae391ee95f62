#include "text/failure_reason.h"

#include <cerrno>


namespace alocare::text {

std::string failureReason(int errorNumber, FileAction action) {
  switch (errorNumber) {
    case 0:
      return "motiv necunoscut";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:  // the user's share of the disk is used up: full, as far as this user goes
#endif
      return "discul este plin";
    case EACCES:
    case EPERM:
    case EROFS:
      return "acces interzis";
    case ENOENT:
    case ENOTDIR:
      return action == FileAction::kOpeningExisting ? "fisierul nu exista" : "dosarul nu exista";
    case EISDIR:
      return action == FileAction::kOpeningExisting ? "este un dosar, nu un fisier"
                                                    : "exista un dosar cu acest nume";
    case kIsPipe:
      return "este o conducta (FIFO), nu un fisier";
    case kIsDevice:
      return "este un dispozitiv, nu un fisier";
    case kIsNotRegularFile:
      return "nu este un fisier obisnuit";
    case ENAMETOOLONG:
      return "numele este prea lung";
    default: {
      // Where the system gives its own words for it, they say more than a number.
      std::string words = systemErrorText(errorNumber);
      return words.empty() ? "eroare de sistem " + std::to_string(errorNumber) : words;
    }
  }
}

std::string withReason(std::string_view what, int errorNumber, FileAction action) {
  return std::string(what) + ": " + failureReason(errorNumber, action);
}

}  // namespace alocare::text
