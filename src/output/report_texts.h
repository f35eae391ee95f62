// The fixed texts of the result report, byte for byte: the report writes them, and the
// result file reader looks for them when it reads a report back.
#pragma once

#include <string_view>

namespace alocare::output {

inline constexpr std::string_view kGroupLabel = " Grupa: ";
inline constexpr std::string_view kStudentCountLabel = " Numar de Studenti:";
inline constexpr std::string_view kExamLabel = " Problema de Examen Nr.: ";
inline constexpr std::string_view kSetLabel = " Set de Probleme: #";
inline constexpr std::string_view kRangeLabel = " Numere Probleme: ";
inline constexpr std::string_view kRangeDash = "-";
inline constexpr std::string_view kProblemCountOpen = "  (";
inline constexpr std::string_view kProblemCountClose = " probleme)";
inline constexpr std::string_view kNumberHeading = " Nr_crt";
inline constexpr std::string_view kNameHeading = "Nume Student";
inline constexpr std::string_view kProblemHeading = "Numar_Problema_Examen";
inline constexpr std::string_view kUnallocatedTitle = " Probleme ne-alocate";
inline constexpr std::string_view kUnallocatedCountLabel = " (Numar de probleme: ";
inline constexpr std::string_view kNoUnallocated = " Probleme ne-alocate: 0";
inline constexpr std::string_view kDuplicateTitle = " Probleme dublate";
inline constexpr std::string_view kDuplicateSeparator = ":";
inline constexpr std::string_view kDuplicateCountLabel = " (Numar de probleme dublate: ";
inline constexpr std::string_view kCountClose = ")";
inline constexpr std::string_view kReallocationLabel = " [Re-alocare, cu: \"";
inline constexpr std::string_view kReallocationClose = "\"]";

}  // namespace alocare::output
