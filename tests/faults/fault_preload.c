/* Faults injected into the real program, loaded with LD_PRELOAD by the fault scripts of this
 * folder (never part of the program). Each fault is switched on by an environment variable:
 *
 *   ALOCARE_FAULT_ENOSPC_MATCH=<text>  the disk is full for every file whose path holds <text>
 *   ALOCARE_FAULT_ENOSPC_AFTER=<n>     ... once <n> bytes in all have gone to such files
 *                                      (0 when unset): a write beyond fails with ENOSPC, a
 *                                      write across the limit is cut short at it.
 *   ALOCARE_FAULT_RACE_MATCH=<text>    the first exclusive create (open with O_CREAT|O_EXCL) of
 *                                      a path that holds <text> finds that another program has
 *                                      just created the file, holding ALOCARE_FAULT_RACE_TEXT
 *                                      (or "written by another program\n"), and fails with
 *                                      EEXIST, as it would after a real race.
 *   ALOCARE_FAULT_CREATE_MATCH=<text>  every create (open with O_CREAT) of a path that holds
 *                                      <text> fails with the error number
 *   ALOCARE_FAULT_CREATE_ERRNO=<n>     ... <n> (ENOSPC when unset), as when the disk is full,
 *                                      access is denied or the folder does not exist.
 *   ALOCARE_FAKE_CLOCK_START_MS=<ms>   a clock of the tests' own: the calendar time at the
 *                                      start is <ms> milliseconds after 1970-01-01 UTC, and
 *                                      time passes only while the program sleeps, by what it
 *                                      asks for plus
 *   ALOCARE_FAKE_CLOCK_SLEEP_EXTRA_MS=<n>  ... <n> milliseconds each time (0 when unset), as
 *                                      a loaded machine oversleeps. The sleeps return at once.
 *                                      time(), gettimeofday() and clock_gettime() of the
 *                                      realtime clocks answer the calendar time; the monotonic
 *                                      clocks answer 1000 s plus the time slept; nanosleep()
 *                                      and clock_nanosleep() only move both clocks on.
 *
 * The disk-full fault covers write() and writev() on a descriptor, and the streams that
 * fdopen() puts over one (how the program opens every file it writes): such a stream is
 * replaced by a stream whose writes go through the same budget, so that a full disk shows where
 * it shows in a real run, in fwrite, fflush or fclose, once the stream's buffer is written.
 * fileno() of such a stream gives its descriptor, so that fsync still reaches the file. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

typedef ssize_t (*write_function)(int, const void *, size_t);
typedef ssize_t (*writev_function)(int, const struct iovec *, int);
typedef FILE *(*fdopen_function)(int, const char *);
typedef int (*fileno_function)(FILE *);
typedef int (*open_function)(const char *, int, ...);
typedef int (*openat_function)(int, const char *, int, ...);

static long long bytes_written; /* to matching files, in all */
static int races_done;

static void *real(const char *name) {
  void *function = dlsym(RTLD_NEXT, name);
  if (function == NULL) abort();
  return function;
}

static ssize_t real_write(int descriptor, const void *bytes, size_t size) {
  static write_function function;
  if (function == NULL) function = (write_function)real("write");
  return function(descriptor, bytes, size);
}

/* True when the disk-full fault is on and the file open on `descriptor` is one it hits. */
static int is_full_disk_file(int descriptor) {
  const char *match = getenv("ALOCARE_FAULT_ENOSPC_MATCH");
  if (match == NULL || *match == '\0' || descriptor < 0) return 0;
  char link[64];
  char path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
  const ssize_t length = readlink(link, path, sizeof path - 1);
  if (length < 0) return 0;
  path[length] = '\0';
  return strstr(path, match) != NULL;
}

/* How many of `wanted` bytes may still go to the full disk's files. */
static size_t budget(size_t wanted) {
  const char *after = getenv("ALOCARE_FAULT_ENOSPC_AFTER");
  const long long limit = after != NULL ? atoll(after) : 0;
  const long long left = limit - bytes_written;
  if (left <= 0) return 0;
  return (unsigned long long)left < wanted ? (size_t)left : wanted;
}

/* A write to a full disk's file: what fits goes out, then ENOSPC. */
static ssize_t limited_write(int descriptor, const void *bytes, size_t size) {
  if (size == 0) return real_write(descriptor, bytes, 0);
  const size_t allowed = budget(size);
  if (allowed == 0) {
    errno = ENOSPC;
    return -1;
  }
  const ssize_t written = real_write(descriptor, bytes, allowed);
  if (written > 0) bytes_written += written;
  return written;
}

ssize_t write(int descriptor, const void *bytes, size_t size) {
  if (is_full_disk_file(descriptor)) return limited_write(descriptor, bytes, size);
  return real_write(descriptor, bytes, size);
}

ssize_t writev(int descriptor, const struct iovec *pieces, int count) {
  static writev_function function;
  if (function == NULL) function = (writev_function)real("writev");
  if (!is_full_disk_file(descriptor)) return function(descriptor, pieces, count);
  /* Piece by piece, stopping at the first short write, as one writev would. */
  ssize_t total = 0;
  for (int i = 0; i < count; ++i) {
    if (pieces[i].iov_len == 0) continue;
    const ssize_t written = limited_write(descriptor, pieces[i].iov_base, pieces[i].iov_len);
    if (written < 0) return total > 0 ? total : -1;
    total += written;
    if ((size_t)written < pieces[i].iov_len) break;
  }
  return total;
}

/* The streams put over a full disk's files, and their descriptors. */
enum { kMaxStreams = 32 };
static struct {
  FILE *stream;
  int descriptor;
} streams[kMaxStreams];

static ssize_t stream_write(void *cookie, const char *bytes, size_t size) {
  const ssize_t written = limited_write((int)(long)cookie, bytes, size);
  /* The C library takes a short write from such a stream as its failure, without writing the
   * rest: the rest would meet the full disk, so the failure's reason is that. */
  if (written >= 0 && (size_t)written < size) errno = ENOSPC;
  return written;
}

static int stream_close(void *cookie) {
  const int descriptor = (int)(long)cookie;
  for (int i = 0; i < kMaxStreams; ++i) {
    if (streams[i].stream != NULL && streams[i].descriptor == descriptor) streams[i].stream = NULL;
  }
  return close(descriptor);
}

FILE *fdopen(int descriptor, const char *mode) {
  static fdopen_function function;
  if (function == NULL) function = (fdopen_function)real("fdopen");
  if (strpbrk(mode, "wa+") == NULL || !is_full_disk_file(descriptor)) {
    return function(descriptor, mode);
  }
  cookie_io_functions_t calls = {NULL, stream_write, NULL, stream_close};
  FILE *stream = fopencookie((void *)(long)descriptor, mode, calls);
  if (stream == NULL) return NULL;
  for (int i = 0; i < kMaxStreams; ++i) {
    if (streams[i].stream == NULL) {
      streams[i].stream = stream;
      streams[i].descriptor = descriptor;
      break;
    }
  }
  return stream;
}

int fileno(FILE *stream) {
  static fileno_function function;
  if (function == NULL) function = (fileno_function)real("fileno");
  for (int i = 0; i < kMaxStreams; ++i) {
    if (stream != NULL && streams[i].stream == stream) return streams[i].descriptor;
  }
  return function(stream);
}

/* The race: before an exclusive create of a matching path, another program creates it. */
static void race(const char *path, int flags) {
  const char *match = getenv("ALOCARE_FAULT_RACE_MATCH");
  if (match == NULL || *match == '\0' || races_done > 0) return;
  if ((flags & O_CREAT) == 0 || (flags & O_EXCL) == 0 || strstr(path, match) == NULL) return;
  static open_function function;
  if (function == NULL) function = (open_function)real("open");
  const int descriptor = function(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) return;
  const char *text = getenv("ALOCARE_FAULT_RACE_TEXT");
  if (text == NULL) text = "written by another program\n";
  if (real_write(descriptor, text, strlen(text)) < 0) abort();
  close(descriptor);
  races_done = 1;
}

/* The failed create: true, with errno set, when the create of `path` is to fail. */
static int create_fails(const char *path, int flags) {
  const char *match = getenv("ALOCARE_FAULT_CREATE_MATCH");
  if (match == NULL || *match == '\0' || (flags & O_CREAT) == 0 || strstr(path, match) == NULL) {
    return 0;
  }
  const char *number = getenv("ALOCARE_FAULT_CREATE_ERRNO");
  errno = number != NULL && *number != '\0' ? atoi(number) : ENOSPC;
  return 1;
}

static mode_t mode_argument(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t)va_arg(arguments, unsigned int) : 0;
}

int open(const char *path, int flags, ...) {
  static open_function function;
  if (function == NULL) function = (open_function)real("open");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  race(path, flags);
  if (create_fails(path, flags)) return -1;
  return function(path, flags, mode);
}

int open64(const char *path, int flags, ...) {
  static open_function function;
  if (function == NULL) function = (open_function)real("open64");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  race(path, flags);
  if (create_fails(path, flags)) return -1;
  return function(path, flags, mode);
}

int openat(int folder, const char *path, int flags, ...) {
  static openat_function function;
  if (function == NULL) function = (openat_function)real("openat");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (folder == AT_FDCWD || path[0] == '/') race(path, flags);
  if (create_fails(path, flags)) return -1;
  return function(folder, path, flags, mode);
}

/* The tests' clock: the calendar time at the start and the time slept since, in nanoseconds. */
static long long slept_nanoseconds;

static int clock_is_fake(void) {
  const char *start = getenv("ALOCARE_FAKE_CLOCK_START_MS");
  return start != NULL && *start != '\0';
}

static long long fake_calendar_nanoseconds(void) {
  return atoll(getenv("ALOCARE_FAKE_CLOCK_START_MS")) * 1000000LL + slept_nanoseconds;
}

static long long fake_monotonic_nanoseconds(void) {
  return 1000LL * 1000000000LL + slept_nanoseconds;
}

static void store_nanoseconds(long long nanoseconds, struct timespec *time) {
  time->tv_sec = (time_t)(nanoseconds / 1000000000LL);
  time->tv_nsec = (long)(nanoseconds % 1000000000LL);
}

static long long nanoseconds_of(const struct timespec *time) {
  return (long long)time->tv_sec * 1000000000LL + time->tv_nsec;
}

/* A sleep of `nanoseconds`: the clocks move on by it and the extra time, at once. */
static void fake_sleep(long long nanoseconds) {
  const char *extra = getenv("ALOCARE_FAKE_CLOCK_SLEEP_EXTRA_MS");
  if (nanoseconds < 0) nanoseconds = 0;
  slept_nanoseconds += nanoseconds + (extra != NULL ? atoll(extra) : 0) * 1000000LL;
}

typedef time_t (*time_function)(time_t *);
typedef int (*gettimeofday_function)(struct timeval *, void *);
typedef int (*clock_gettime_function)(clockid_t, struct timespec *);
typedef int (*nanosleep_function)(const struct timespec *, struct timespec *);
typedef int (*clock_nanosleep_function)(clockid_t, int, const struct timespec *,
                                        struct timespec *);

static int is_realtime(clockid_t clock) {
  return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE;
}

static int is_monotonic(clockid_t clock) {
  return clock == CLOCK_MONOTONIC || clock == CLOCK_MONOTONIC_RAW ||
         clock == CLOCK_MONOTONIC_COARSE || clock == CLOCK_BOOTTIME;
}

time_t time(time_t *result) {
  static time_function function;
  if (!clock_is_fake()) {
    if (function == NULL) function = (time_function)real("time");
    return function(result);
  }
  const time_t now = (time_t)(fake_calendar_nanoseconds() / 1000000000LL);
  if (result != NULL) *result = now;
  return now;
}

int gettimeofday(struct timeval *time, void *zone) {
  static gettimeofday_function function;
  if (!clock_is_fake()) {
    if (function == NULL) function = (gettimeofday_function)real("gettimeofday");
    return function(time, zone);
  }
  const long long now = fake_calendar_nanoseconds();
  time->tv_sec = (time_t)(now / 1000000000LL);
  time->tv_usec = (suseconds_t)(now % 1000000000LL / 1000);
  return 0;
}

int clock_gettime(clockid_t clock, struct timespec *time) {
  static clock_gettime_function function;
  if (clock_is_fake() && is_realtime(clock)) {
    store_nanoseconds(fake_calendar_nanoseconds(), time);
    return 0;
  }
  if (clock_is_fake() && is_monotonic(clock)) {
    store_nanoseconds(fake_monotonic_nanoseconds(), time);
    return 0;
  }
  if (function == NULL) function = (clock_gettime_function)real("clock_gettime");
  return function(clock, time);
}

int nanosleep(const struct timespec *wanted, struct timespec *left) {
  static nanosleep_function function;
  if (!clock_is_fake()) {
    if (function == NULL) function = (nanosleep_function)real("nanosleep");
    return function(wanted, left);
  }
  fake_sleep(nanoseconds_of(wanted));
  if (left != NULL) store_nanoseconds(0, left);
  return 0;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec *wanted,
                    struct timespec *left) {
  static clock_nanosleep_function function;
  if (!clock_is_fake() || !(is_realtime(clock) || is_monotonic(clock))) {
    if (function == NULL) function = (clock_nanosleep_function)real("clock_nanosleep");
    return function(clock, flags, wanted, left);
  }
  long long nanoseconds = nanoseconds_of(wanted);
  if ((flags & TIMER_ABSTIME) != 0) {
    /* Until a time of that clock: as long as it is still ahead. */
    nanoseconds -= is_realtime(clock) ? fake_calendar_nanoseconds() : fake_monotonic_nanoseconds();
  }
  fake_sleep(nanoseconds);
  if (left != NULL && (flags & TIMER_ABSTIME) == 0) store_nanoseconds(0, left);
  return 0;
}
