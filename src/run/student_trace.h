// The account of one student's draw for --verify --student: the pass, the seed pair it started
// from, the real drawn for the student, the number it maps to and every redraw that replaced
// it, replayed through the very draw of the run's passes (allocation/pass_draw.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "allocation/generator.h"
#include "allocation/repeat_removal.h"
#include "run/run_state.h"

namespace alocare::run {

// How one student's problem came about.
struct StudentTrace {
  std::int32_t student = 0;
  std::int32_t pass = 0;          // 1, 2 or 3
  std::int32_t passFirst = 0;     // the pass's first and last student
  std::int32_t passLast = 0;
  allocation::SeedSet seeds{};    // the pair the pass started drawing from
  float real = 0.0F;              // the real drawn for the student's position
  std::int32_t number = 0;        // what it maps to
  std::vector<allocation::Redraw> redraws;  // those that replaced the student's number
  std::int32_t finalNumber = 0;
};

// Replays the pass of `student` (from 1) from its kept seed pair and records its draw.
// REQUIRES: the passes of `run` have been replayed; 1 <= student <= run.studentCount.
StudentTrace traceStudent(const RunState& run, std::int32_t student);

// The explanation in a few lines ending in '\n'; reals with 9 significant digits.
std::string traceText(const StudentTrace& trace);

}  // namespace alocare::run
