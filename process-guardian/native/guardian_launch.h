#ifndef QUORBELUI_PROCESS_GUARDIAN_GUARDIAN_LAUNCH_H
#define QUORBELUI_PROCESS_GUARDIAN_GUARDIAN_LAUNCH_H
/* Starts a target program in a session of its own beside a forked guardian
 * process. The guardian watches its owner (the caller's process) over a
 * lifeline socket; when the owner dies or closes its end of the lifeline, the
 * guardian kills every process of the target's session and exits.
 * Plain system-call code, callable from C; the guardian never allocates. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Filled by qbl_guardian_launch; reset to -1, -1, -1, 0, 0 on entry. */
typedef struct qbl_guardian_result {
  int32_t guardian_pid;   /* the forked guardian, -1 until the fork succeeded */
  int32_t child_pid;      /* the target, -1 until it was spawned */
  int32_t lifeline_fd;    /* the owner's end of the lifeline; the caller's from the fork on */
  int32_t guardian_ready; /* 1 once the guardian's ready message was received and valid */
  int32_t error;          /* 0, or an errno value of a failure after the fork */
} qbl_guardian_result;

/* Guardian exit statuses. */
enum {
  QBL_GUARDIAN_SWEPT = 125,      /* the target's session was emptied */
  QBL_GUARDIAN_INCOMPLETE = 124, /* processes remained after grace + 5000 ms, or the clock failed */
  QBL_GUARDIAN_NO_GROUP = 126    /* the guardian could not lead a process group of its own */
};

/* Launches `path` with `argv` and `envp` (null-terminated, passed unchanged) in
 * `directory`. stdio_fds holds the target's standard input, output and error:
 * -1 gives /dev/null, 0 or more an open descriptor of the caller. timeout_ms in
 * 1..10000 bounds the launch; grace_ms in 0..5000 is the guardian's SIGTERM
 * grace before SIGKILL. Returns 0 once a guardian was forked (the target runs
 * under it exactly when result->error is 0); any other value is an errno value
 * and nothing was started or left open. */
int32_t qbl_guardian_launch(const char* path, char* const argv[], char* const envp[], const char* directory,
                            const int32_t stdio_fds[3], uint32_t timeout_ms, uint32_t grace_ms,
                            qbl_guardian_result* result);

#ifdef __cplusplus
}
#endif

#endif
