// Emscripten 3.1.6's in-memory file system loses track of a file that a
// rename replaced: the file is gone from its folder, but a lookup of its path
// still finds it once the file that took its place is removed or renamed
// away. A save written to a temporary file and renamed over the old one, or
// a picture or skill file replaced so, would come back when the new one is
// deleted. Every rename here forgets the file it replaced.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  var rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    var replaced = null;
    try {
      replaced = FS.lookupPath(newPath).node;
    } catch (e) {
      // nothing there to replace
    }
    rename(oldPath, newPath);
    if (replaced && replaced !== FS.lookupPath(newPath).node) FS.hashRemoveNode(replaced);
  };
});
