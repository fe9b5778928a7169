// The VST 2 interface as JUCE and our test plug-ins include it: Debian's fst header
// (fst-dev, GPL-3.0-or-later), with one type laid out as hosts expect.
//
// fst declares the speaker arrangement with an open array of speakers, so its size counts
// none. Hosts written for the VST 2 interface, JUCE among them, size the arrangements they
// allocate as a header plus eight speakers: with fst's size every bus query would write
// past the end of the block. The arrangement is declared here with its eight speakers;
// everything else is fst's.
#pragma once
#define fstSpeakerArrangement_ fstSpeakerArrangementOpenArray_
#define t_fstSpeakerArrangement t_fstSpeakerArrangementOpenArray
#define VstSpeakerArrangement VstSpeakerArrangementOpenArray
#define FST2VST 1
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement
#undef t_fstSpeakerArrangement
#undef fstSpeakerArrangement_

typedef struct fstSpeakerArrangement_
{
    int type;
    int numChannels;
    t_fstSpeakerProperties speakers[8];
} t_fstSpeakerArrangement;

typedef t_fstSpeakerArrangement VstSpeakerArrangement;
