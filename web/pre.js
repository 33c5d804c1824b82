// Runs in the page before the game: its options from the page's address, its data folder on IndexedDB.
(function () {
  const query = new URLSearchParams(location.search);
  const args = ["--data-dir", "/data"];
  const edition = query.get("edition");
  if (edition) args.push("--edition", edition);
  const content = query.get("content");
  // A relative address is the page's neighbour.
  if (content) args.push("--content", new URL(content, location.href).href);
  for (const sdk of query.getAll("sdk")) args.push("--sdk", sdk);
  Module.arguments = args;

  // Saves and preferences live in /data, kept in IndexedDB: read in before the game starts, written back after
  // every file the game writes (its saves are written to a new file and renamed over the old one) and when
  // the page is hidden or left.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    let syncing = false;
    let again = false;
    let failures = 0;
    const sync = function () {
      if (syncing) { again = true; return; }
      syncing = true;
      FS.syncfs(false, function (error) {
        syncing = false;
        // A file the game replaced while it was being stored fails the pass; the next pass stores it.
        if (error) {
          failures += 1;
          if (failures >= 3) console.warn("saving to the browser's storage failed: " + error);
          if (failures < 5) again = true;
        } else {
          failures = 0;
          Module.mysterySynced = (Module.mysterySynced || 0) + 1;
        }
        if (again) { again = false; setTimeout(sync, error ? 50 : 0); }
      });
    };
    Module.mysterySync = sync;
    const inData = (path) => typeof path === "string" && path.startsWith("/data/");
    // The file system's own calls, wrapped: a file written in /data and closed, renamed or removed there is
    // stored at once.
    const written = new Set();
    const wrap = (name, after) => {
      const call = FS[name];
      FS[name] = function () {
        const result = call.apply(this, arguments);
        after.apply(null, arguments);
        return result;
      };
    };
    wrap("write", (stream) => { if (stream && inData(stream.path)) written.add(stream); });
    wrap("close", (stream) => { if (written.delete(stream)) sync(); });
    wrap("rename", (from, to) => { if (inData(to)) sync(); });
    wrap("unlink", (path) => { if (inData(path)) sync(); });
    document.addEventListener("visibilitychange", () => { if (document.hidden) sync(); });
    addEventListener("pagehide", sync);
    addRunDependency("mystery-storage");
    FS.syncfs(true, function (error) {
      if (error) console.warn("the browser's storage could not be read: " + error);
      removeRunDependency("mystery-storage");
    });
  });
})();
