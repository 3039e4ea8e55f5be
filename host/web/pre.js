// Runs inside the program before main: the data folder on IndexedDB, read back first, and the
// browser asked to keep it (persistent storage is not cleared under storage pressure).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("tk-storage");
  FS.syncfs(true, function (error) {
    if (error) console.warn("tarvo-klinik: the saved progress could not be read", error);
    removeRunDependency("tk-storage");
  });
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (kept) {
      Module.tkPersistent = kept;
    }, function () {
      Module.tkPersistent = false;
    });
  }
});
