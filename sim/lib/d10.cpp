// placeholder for the simulated D10
