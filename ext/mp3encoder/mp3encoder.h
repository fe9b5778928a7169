#pragma once
// The MP3 encoder library ("mp3.dll" on Windows, "libmp3.so" on Linux): seven C functions that
// encode one 16-bit PCM WAV file into an MP3 file (LAME, VBR quality 2 with the LAME tag, as
// `lame -V 2` does). Callers load the library at run time and look the functions up by name;
// this header documents them and serves our own tests. See README.md beside it.
//
// A conversion:  MPGE_initializeWork(); MPGE_setConfigure(1, 0, in); MPGE_setConfigure(2, 0, out);
//                if (MPGE_detectConfigure() == MPGE_OK) { while (MPGE_processFrame() == MPGE_OK) {} }
//                MPGE_closeCoder(); MPGE_endCoder();

#ifdef _WIN32
#define MPGE_CALL __cdecl
#else
#define MPGE_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Results of every function.
enum
{
    MPGE_OK = 0,              // ready to encode / more frames follow
    MPGE_FINISHED = 1,        // the last frame is written and the file is complete
    MPGE_BAD_CALL = 2,        // wrong order, unknown mode, missing path or null pointer
    MPGE_INPUT_UNREADABLE = 3,
    MPGE_UNSUPPORTED_WAV = 4, // not a WAV, or not 16-bit PCM mono/stereo
    MPGE_OUTPUT_FAILED = 5,   // the output file cannot be created
    MPGE_SAME_FILE = 6,       // input and output name the same file
    MPGE_ENCODER_ERROR = 7,
    MPGE_WRITE_ERROR = 8
};

// Configuration modes.
enum
{
    MPGE_INPUT_FILE = 1,      // setConfigure: the WAV file (text; value unused)
    MPGE_OUTPUT_FILE = 2,     // setConfigure: the MP3 file (text; value unused)
    MPGE_FRAME_STEPS = 15     // getConfigure: how many MPGE_processFrame calls the file takes
};

// Paths are in the system's ANSI code page on Windows and UTF-8 elsewhere.
int MPGE_CALL MPGE_initializeWork (void);   // forgets everything, closes what is open
int MPGE_CALL MPGE_endCoder (void);         // the same, at the end of a conversion
int MPGE_CALL MPGE_detectConfigure (void);  // opens and checks both files: MPGE_OK or an error
int MPGE_CALL MPGE_processFrame (void);     // MPGE_OK: more follow; MPGE_FINISHED; or an error
int MPGE_CALL MPGE_closeCoder (void);       // closes the files (an unfinished output stays as it is)
int MPGE_CALL MPGE_setConfigure (int mode, int value, const char* text);
int MPGE_CALL MPGE_getConfigure (int mode, int* value);

#ifdef __cplusplus
}
#endif
