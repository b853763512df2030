# The time auto.arima and ets of R's forecast package take in process on
# every series of a file in the layout of the M3 file: the fit and the
# forecast of the file's horizon with 95 % limits, one series at a time in
# each of CORES workers, the cpu seconds (user and system) the worker spent.
# One row per series and method.
# Run: Rscript bench/m3/time-r.R SERIES.csv OUT.csv [CORES]
suppressMessages(library(forecast))
library(parallel)
args <- commandArgs(TRUE)
cores <- if (length(args) >= 3) as.integer(args[3]) else detectCores()
series <- read.csv(args[1], colClasses = c(history = "character", future = "character"))
numbers <- function(s) as.numeric(strsplit(trimws(s), " +")[[1]])
methods <- list(
  auto.arima = function(y, h) forecast(auto.arima(y), h = h, level = 95),
  ets = function(y, h) forecast(ets(y), h = h, level = 95))
cpu <- function(f) {
  before <- proc.time()
  tryCatch(f(), error = function(e) NULL)
  spent <- proc.time() - before
  unname(spent["user.self"] + spent["sys.self"])
}
one <- function(i) {
  s <- series[i, ]
  y <- ts(numbers(s$history), start = c(s$start_year, s$start_period), frequency = s$frequency)
  do.call(rbind, lapply(names(methods), function(m)
    data.frame(id = s$id, method = m, seconds = cpu(function() methods[[m]](y, s$horizon)))))
}
rows <- do.call(rbind, mclapply(seq_len(nrow(series)), one, mc.cores = cores))
con <- file(args[2], "w")
writeLines(c(sprintf("# Rscript bench/m3/time-r.R %s %s %d", basename(args[1]), basename(args[2]), cores),
             sprintf("# %s, forecast %s", R.version.string, packageVersion("forecast"))), con)
write.csv(rows, con, row.names = FALSE)
close(con)
