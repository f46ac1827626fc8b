// Appended to every program for Node (cmake/emscripten.cmake).
// Asked about a file that is not there, Node's statSync builds a whole Error
// with its stack before emscripten turns it into ENOENT: dear, for the game
// looks for each skill file and picture in the player's folder before the
// data folder, at every action. Asked not to throw, Node answers at once.
if (ENVIRONMENT_IS_NODE) {
  [['stat', fs.statSync], ['lstat', fs.lstatSync]].forEach(function(call) {
    FS[call[0]] = function(path) {
      var st;
      try {
        st = call[1](path, {throwIfNoEntry: false});
      } catch (e) {
        if (e.code) throw new FS.ErrnoError(ERRNO_CODES[e.code]);
        throw e;
      }
      if (st === undefined) throw new FS.ErrnoError(ERRNO_CODES.ENOENT);
      return st;
    };
  });
}
