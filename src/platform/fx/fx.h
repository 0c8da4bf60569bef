// The effects layer of the engine in one include: 2D triggers, particle systems, skeletal
// figures and the UI effect.
//
//   BoxTrigger2D, CircleTrigger2D   trigger colliders; contacts reach OnTriggerContact(other)
//   TriggerWorld                    the engine service that finds contacts each frame
//   ParticleSystem                  pooled sprite emitter with a stop notification and action
//   ParticleStopHandler             what components implement to hear a Callback stop
//   SkeletonFactory                 loads "<name>_ske" / "<name>_tex", builds armatures
//   ArmatureDisplay                 a skeletal figure on a node: plays, poses, places slots
//   UIEffect                        greys and flashes the graphics of its node
//   TextMesh, MeshRenderer          text in the world, drawn by the renderer beside it
#pragma once

#include "platform/fx/effect/ui_effect.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/fx/physics2d/trigger_collider.h"
#include "platform/fx/physics2d/trigger_world.h"
#include "platform/fx/skeleton/armature_display.h"
#include "platform/fx/renderers/text_mesh.h"
#include "platform/fx/skeleton/skeleton_factory.h"
