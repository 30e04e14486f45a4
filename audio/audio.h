// The game's sound: synthesised effects and two MIDI songs, mixed into one
// audio device.
//
// - Effects: any thread asks with a SoundRequest (begin, add, fire at the
//   game's own SoundPlayer_c, which the play session hands the actors' sounds
//   to); the player turns it into a voice, and the audio thread mixes the
//   voices (sound_player.h, sound_request.h).
// - Music: the main thread asks the MusicPlayer_c for the game song or the menu
//   song on every update; the songs stream through our MIDI stream layer to the
//   General MIDI synthesiser on the audio thread (music_player.h).
// - The sound setting decides what plays (sound_setting.h).
//
// Data flows one way: requests into the players, players into the audio
// thread's mix, the mix to the device. Without a device or a sound font the
// game runs on in silence.
#pragma once

#include "audio/music_player.h"
#include "audio/sound_player.h"
#include "audio/sound_request.h"
#include "audio/sound_setting.h"
