// A library with SDL2_mixer's file name and none of its functions: what a broken install or a
// foreign library in the search path gives the sound engine.
extern "C" int tk_not_a_mixer() { return 0; }
