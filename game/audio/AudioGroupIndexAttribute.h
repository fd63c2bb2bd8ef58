#pragma once

namespace Quillmoss::Audio {

// Marks an integer field as an audio group index, for editors.
struct AudioGroupIndexAttribute {};

}  // namespace Quillmoss::Audio
