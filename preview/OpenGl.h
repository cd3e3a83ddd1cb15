#pragma once

// The 3D preview's OpenGL object; the main window holds it while the preview is on.
class TOpenGl {
 public:
  // Deletes the job's display lists.
  void DeleteLists();
};
