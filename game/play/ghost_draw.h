// A best run's hero drawn as a ghost: the figure's limbs and body as blue,
// see-through strips and its joints as discs, with no hat, no weapon and no
// shade, so it never reads as a guard or as the player's own hero. Batches
// only; main thread.
#pragma once

struct GhostPose;
class Renderer_c;

void draw_ghost(Renderer_c& renderer, const GhostPose& pose);
