// The page's half of the soak test. Each round throws at the first wrong byte, status or answer.
const { invoke } = window.__qwkBridge;
const below = (limit) => Math.floor(Math.random() * limit);

function check(holds, what) {
  if (!holds) throw new Error(what);
}

/** File n holds (n + offset) % 251 at each offset. One request in a hundred is for a large one. */
function pickFile({ smallCount, smallSize, largeCount, largeSize }) {
  const [number, size] = below(100) ? [below(smallCount), smallSize] : [smallCount + below(largeCount), largeSize];
  return { number, size, name: `/${number}.bin` };
}

async function checkBody(answer, file, start, length) {
  const bytes = new Uint8Array(await answer.arrayBuffer());
  check(bytes.length === length, `${file.name}: ${bytes.length} bytes instead of ${length}`);
  check(bytes.every((byte, i) => byte === (file.number + start + i) % 251), `${file.name}: a wrong byte`);
}

async function whole(file) {
  await checkBody(await fetch(file.name), file, 0, file.size);
}

async function range(file) {
  const start = below(file.size);
  const length = 1 + below(Math.min(file.size - start, 65536));
  const answer = await fetch(file.name, { headers: { Range: `bytes=${start}-${start + length - 1}` } });
  check(answer.status === 206, `${file.name}: status ${answer.status} for a range`);
  await checkBody(answer, file, start, length);
}

async function miss(file) {
  const answer = await fetch(`${file.name}.absent`);
  check(answer.status === 404 && (await answer.text()) === "not found", `${file.name}: no proper miss`);
}

async function aborted(file) {
  const signal = AbortSignal.timeout(below(8));
  await fetch(file.name, { signal })
    .then((answer) => checkBody(answer, file, 0, file.size))
    .catch((error) => check(/Abort|Timeout/.test(error.name), error));
}

const calls = [
  async (n) => check((await invoke("path.join", { paths: ["a", `${n}`] })) === `a/${n}`, "another call's answer"),
  async () => check((await invoke("app.name")) === __qwk.name, "a wrong name"),
  async () => check((await invoke("window.close").catch(String)).endsWith("by ACL"), "no refusal"),
  async () => check(!(await invoke("qwk_check_update")).configured, "a wrong answer from a task"),
  // Left for the end of the page to clear away.
  async (n) => check((await invoke("event.listen", { event: `e${n}`, handler() {} })) > 0, "no listener"),
];

async function inParallel(count, job) {
  let next = 0;
  const work = async () => {
    while (next < count) await job(next++);
  };
  await Promise.all(Array.from({ length: 12 }, work));
}

/** Has the web engine set up its buffers and connections, while the shell's cache stays empty. */
export async function warmUp(count, files) {
  await inParallel(count, (n) => Promise.all([miss(pickFile(files)), calls[n % calls.length](n)]));
}

/** Makes `count` requests and as many calls, then leaves some more under way for the reload to cut off. */
export async function round(count, files) {
  const requests = [whole, whole, range, range, miss, aborted];
  await Promise.all([
    inParallel(count, () => requests[below(requests.length)](pickFile(files))),
    inParallel(count, (n) => calls[below(calls.length)](n)),
  ]);
  for (let i = 0; i < 3; ++i) fetch(`/${files.smallCount + below(files.largeCount)}.bin`).catch(() => {});
}
