#ifndef QUORBELUI_PROCESS_GUARDIAN_SESSION_SWEEP_H
#define QUORBELUI_PROCESS_GUARDIAN_SESSION_SWEEP_H
/* Kills every live process of a session from the owner's side. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Sends SIGTERM (SIGKILL when grace_ms is 0) to every live member of the
 * session, SIGKILL to those left once grace_ms passed, and returns 0 when none
 * remains, ETIMEDOUT when some remained after grace_ms + extra_ms, otherwise an
 * errno value (EINVAL for a session id of 0 or less or a time above 60000).
 * Zombies are not members. */
int32_t qbl_session_sweep(int32_t session_id, uint32_t grace_ms, uint32_t extra_ms);

#ifdef __cplusplus
}
#endif

#endif
