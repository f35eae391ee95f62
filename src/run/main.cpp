// alocare: gives every student of a group one problem number drawn at random and records the
// seeds, so that the same allocation can be replayed from the seed file.
#include "shell/files.h"
#include "text/error_stop.h"

int main() {
  alocare::shell::flushDenormalsToZero();
  return alocare::text::kNormalEndStatus;
}
