// The page's half of the message bridge; bridge.h describes the wire format.
(() => {
  "use strict";
  if (window.__qwkBridge) return;

  const send = MESSAGE_SENDER;
  const { parse, stringify } = JSON;
  const documentId = crypto.getRandomValues(new Uint32Array(3)).join("-");
  const receivers = new Map();
  let lastNumber = 0;

  function register(receiver) {
    const id = `${documentId}/${++lastNumber}`;
    receivers.set(id, receiver);
    return id;
  }

  function isBytes(value) {
    return value instanceof ArrayBuffer || ArrayBuffer.isView(value);
  }

  function toNumbers(bytes) {
    if (bytes instanceof ArrayBuffer) return toNumbers(new Uint8Array(bytes));
    if (bytes instanceof DataView) return toNumbers(new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength));
    return Array.from(bytes);
  }

  // Adds the id of each function among the arguments to `callbackIds`.
  function encode(args, callbackIds) {
    // No command takes raw bytes, so it is enough to say that they came.
    if (isBytes(args)) return "";
    return stringify(args ?? {}, (_key, value) => {
      if (isBytes(value)) return toNumbers(value);
      if (typeof value !== "function") return value;
      callbackIds.push(register({ call: value, release() {} }));
      return callbackIds.at(-1);
    });
  }

  function invoke(command, args) {
    const ids = [];
    return new Promise((resolve, reject) => {
      const id = register({ resolve, reject });
      ids.push(id);
      send(`${stringify([id, String(command)])}\n${encode(args, ids)}`);
    }).catch((error) => {
      for (const id of ids) receivers.delete(id);
      throw error;
    });
  }

  function receive(id, action, json) {
    const act = receivers.get(id)?.[action];
    if (!act) return;
    if (action !== "call") receivers.delete(id);
    act(parse(json));
  }

  Object.defineProperty(window, "__qwkBridge", { value: Object.freeze({ invoke, receive }) });
})();
