// The lines of an open group file, whatever the editor that saved it: a file of single bytes or
// UTF-8 is read as it stands, less a UTF-8 byte-order mark at its start (Notepad's "UTF-8 with
// BOM"); a file that starts with a UTF-16 byte-order mark, little- or big-endian (Notepad's
// "Unicode", Excel's "Unicode Text"), is read as the UTF-8 text it holds. Lines end in CR LF, in
// LF, or in a CR alone (older Mac editors, Excel's "CSV (Macintosh)"). The channel reads them all
// (text/channel.h, readByteOrderMark); this names the group file's use of it.
#pragma once

#include <cstdint>
#include <string>

#include "text/channel.h"
#include "text/utf16.h"

namespace alocare::roster {

struct GroupLines {
  text::Channel* file = nullptr;
  text::ByteOrderMark encoding = text::ByteOrderMark::kNone;
  std::int32_t linesRead = 0;
};

// Looks at the start of the group file open for reading on `file` for a byte-order mark and
// returns a reader positioned on its first line, after the mark. Reading nothing here is not
// an error: an empty file simply has no first line.
GroupLines startGroupLines(text::Channel& file);

// Reads the next line into `line` (UTF-8 for a UTF-16 file). Returns false at the end of the
// file or on a read error, which the readers of the group file treat alike. Throws ErrorStop
// (an input error naming the file and the line) when a UTF-16 file holds half of a surrogate
// pair or ends in half a code unit.
bool nextGroupLine(GroupLines& lines, std::string& line);

// Goes back to the first line, after the byte-order mark.
void restartGroupLines(GroupLines& lines);

}  // namespace alocare::roster
