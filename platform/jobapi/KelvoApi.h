#pragma once

/* The five entry points of the runtime's job-interface library (Kelvo32) that
 * the kit calls. Texts are 8-bit strings ended by NUL. Plain C, so the library
 * and its callers need nothing but this header. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Sizes of the text buffers a caller hands to the text reads. A read writes
 * at most size - 1 characters and a NUL. */
enum { KV_RESULT_TEXT_SIZE = 1024, KV_ERROR_TEXT_SIZE = 256 };

/* Opens the job interface on the interface the runtime INI names now and
 * stores the session's handle; 0 when the session opened without fault. */
int16_t apiKvInit(uint32_t* handle);

/* Runs a job of a control-unit description on the session. Its results are
 * read with the calls below until the next job. */
void apiKvJob(uint32_t handle, const char* description, const char* job, const char* parameter, const char* filter);

/* Reads one result of the last job as text into a buffer of
 * KV_RESULT_TEXT_SIZE bytes; *length (0 on entry) gets its number of
 * characters, and stays 0 for a result the job did not deliver. 0 when the
 * result was delivered. */
int16_t apiKv4ResultText(uint32_t handle, char* text, int16_t* length, const char* name, int32_t set, const char* format);

/* Reads the last job's error text into a buffer of KV_ERROR_TEXT_SIZE bytes;
 * *length (0 on entry) stays 0 when the job had no error. 0 when the handle
 * names an open session. */
int16_t apiKv4ErrorText(uint32_t handle, char* text, int16_t* length);

/* Closes the session; the next apiKvInit opens the interface afresh. */
void apiKvEnd(uint32_t handle);

typedef int16_t (*ApiKvInitFunction)(uint32_t*);
typedef void (*ApiKvJobFunction)(uint32_t, const char*, const char*, const char*, const char*);
typedef int16_t (*ApiKv4ResultTextFunction)(uint32_t, char*, int16_t*, const char*, int32_t, const char*);
typedef int16_t (*ApiKv4ErrorTextFunction)(uint32_t, char*, int16_t*);
typedef void (*ApiKvEndFunction)(uint32_t);

#ifdef __cplusplus
}
#endif
